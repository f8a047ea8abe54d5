#pragma once
// A transfer writes every record of a display list anew. The old records are
// kept aside in order, and each new record takes over the next old one when
// that is a record of its type and shape: rewriting a few values costs far
// less than building and freeing tens of thousands of nodes, and the file
// comes out the same byte for byte.
#include "hostapi/parnode.h"

#include <memory>
#include <vector>

class CSpareRecords
{
  public:
    CSpareRecords() = default;
    // Takes the children of list from index first on as the spares.
    CSpareRecords(CPObj& list, int first);

    // A record of type T at index of list, holding what a new T holds: the
    // next spare when it can be made so, else a new T. A spare that cannot is
    // dropped, so that the spares keep in step with the records written. List
    // fields keep their items: the writer sets each list whole.
    template <class T> T* RecordAt(CPObj& list, int index)
    {
        static const T fresh;
        std::unique_ptr<CPar> spare = TakeNext();
        auto* record =
            spare != nullptr && spare->IsClass(fresh.GetClassId()) ? dynamic_cast<T*>(spare.get()) : nullptr;
        if (record == nullptr || !ResetTo(*record, fresh))
            return list.InsertNew<T>(index);
        list.InsertChild(index, std::move(spare));
        return record;
    }

    // Makes old hold what fresh holds when both have the same shape: the same
    // fields with the same labels, kinds and classes, nested records alike,
    // and a list wherever fresh has an empty one. False, with old untouched,
    // otherwise.
    static bool ResetTo(CPObj& old, const CPObj& fresh);

  private:
    std::unique_ptr<CPar> TakeNext();

    std::vector<std::unique_ptr<CPar>> m_spares; // the next one at the back
};

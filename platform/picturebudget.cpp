/*
 * Counts the bytes of admitted pictures against a bound and gathers the names of those turned away
 * for one message.
 */
#include "platform/picturebudget.h"

#include "platform/stringtable.h"
#include "res/galleryids.h"

namespace plat {

std::size_t PictureBudget::Bytes(const MonoBitmap* picture)
{
    return picture == nullptr ? 0 : picture->Bits().size();
}

bool PictureBudget::Admit(std::size_t bytes, const std::string& file)
{
    // m_used never exceeds m_bound, so this subtraction cannot wrap, while m_used + bytes could.
    if (bytes <= m_bound - m_used) {
        m_used += bytes;
        return true;
    }
    if (m_leftOut++ < kNamed)
        m_names += (m_names.empty() ? "" : ", ") + file;
    return false;
}

void PictureBudget::ReportLeftOut() const
{
    if (m_leftOut == 0)
        return;
    const std::string names = m_leftOut > kNamed ? m_names + ", ..." : m_names;
    MessageBoxFormat(IDS_GAL_PICTURES_LEFT_OUT, m_leftOut, static_cast<int>(m_bound >> 20), names);
}

} // namespace plat

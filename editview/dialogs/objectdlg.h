#pragma once
// The property dialogs of the objects of kinds 2 to 11. Each shows the
// object's fields and writes them back on OK; opened for an object of the
// current page, that OK is one undo step of the page. The fields and their
// checks are in objectfields.h; these classes only show them.
#include "editview/dialogs/objectfields.h"
#include "platform/geometry.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct CDOEntry;
class CPageList;
class CQuObject;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// What a dialog needs of its opener.
struct ObjectDialogContext
{
    // The list whose current page holds the object; null for a gallery
    // template, which has no page, no undo and no start flag to choose.
    CPageList* pages = nullptr;
    int undoLevels = 0;
    int operatingLevel = 0;
    bool displayLoaded = false;
    // The device's data objects as the cache holds them; null for none.
    const std::vector<CDOEntry>* doEntries = nullptr;
    // The display's width and cell, for the room of the state texts.
    int displayWidth = 0;
    plat::Size cell{8, 8};

    bool FromView() const { return pages != nullptr; }
};

// The dialog of a data object, kinds 4 to 10; a value object offers the
// formats of displayTypes (its data object's display types).
class CDataObjectDlg : public QDialog
{
    Q_OBJECT

  public:
    CDataObjectDlg(CQuObject& object, const ObjectDialogContext& context, std::uint32_t displayTypes = 0,
                   QWidget* parent = nullptr);

  public slots:
    void accept() override;

  private:
    void OnSelChangeFormat();
    bool ReadControls(DataObjectFields& fields);

    CQuObject* m_pObject;
    ObjectDialogContext m_context;
    DataObjectFields m_fields;
    QLineEdit* m_pText = nullptr;
    QCheckBox* m_pOption = nullptr;
    QCheckBox* m_pStart = nullptr;
    QComboBox* m_cbFormat = nullptr;
    QLabel* m_pHint = nullptr;
    QCheckBox* m_pFlag = nullptr;
    std::array<QLineEdit*, 2> m_pNumbers{};
    QButtonGroup* m_pWidthChoice = nullptr;
};

// The names the kinds' dialogs go by.
class CDOMdTextDlg : public CDataObjectDlg
{
  public:
    using CDataObjectDlg::CDataObjectDlg;
};
class CDOTsWertDlg : public CDataObjectDlg
{
  public:
    using CDataObjectDlg::CDataObjectDlg;
};
class CDOWertDlg : public CDataObjectDlg
{
  public:
    using CDataObjectDlg::CDataObjectDlg;
};
class CDOZeitDlg : public CDataObjectDlg
{
  public:
    using CDataObjectDlg::CDataObjectDlg;
};
class CDOBmWertDlg : public CDataObjectDlg
{
  public:
    using CDataObjectDlg::CDataObjectDlg;
};
class CDOStatusDlg : public CDataObjectDlg
{
  public:
    using CDataObjectDlg::CDataObjectDlg;
};
class CDOVerriegelungDlg : public CDataObjectDlg
{
  public:
    using CDataObjectDlg::CDataObjectDlg;
};

// A four-state object's option and start flag, its four states shown with
// their pictures and the captions of its data object's information kind.
// With autoOK the dialog takes OK by itself as soon as it shows.
class CAnimatedSymbolDlg : public QDialog
{
    Q_OBJECT

  public:
    CAnimatedSymbolDlg(CQuObject& object, const ObjectDialogContext& context, bool autoOK = false,
                       QWidget* parent = nullptr);

  public slots:
    void accept() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    CQuObject* m_pObject;
    ObjectDialogContext m_context;
    bool m_bAutoOK;
    QCheckBox* m_pOption = nullptr;
    QCheckBox* m_pStart = nullptr;
};

// The four texts of a state-text object (kind 11) and the state it shows.
class CStateTextDlg : public QDialog
{
    Q_OBJECT

  public:
    CStateTextDlg(CQuObject& object, const ObjectDialogContext& context, QWidget* parent = nullptr);

  public slots:
    void accept() override;

  private:
    CQuObject* m_pObject;
    ObjectDialogContext m_context;
    std::array<QLineEdit*, 4> m_pTexts{};
    QButtonGroup* m_pChoice = nullptr;
};

// The dialog of the object's kind; null for kinds 0 and 1, which have none.
std::unique_ptr<QDialog> CreateObjectDialog(CQuObject& object, const ObjectDialogContext& context,
                                            std::uint32_t displayTypes, QWidget* parent = nullptr);

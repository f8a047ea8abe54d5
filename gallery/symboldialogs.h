#pragma once
// The gallery's dialogs: a symbol's new name (to rename it, or to copy it
// with the gallery it goes to), a new bitmap symbol, a new dynamic symbol,
// and the list of galleries to show one of or to take the state gallery
// from. Each checks its entries on OK and stays open with a message when
// one is refused; the opener reads the result through the accessors.
#include "platform/geometry.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class CDeviceEnvironment;
class CSymbolLibrary;
class CViewGallery;
struct CEditorSettings;
class QComboBox;
class QLineEdit;
class QListWidget;
class QSpinBox;

// What the dialogs need of the run.
struct GalleryDialogContext
{
    // The galleries, the symbols of the gallery shown, and the other galleries' names on disk.
    CSymbolLibrary* library = nullptr;
    // "SelGallery", "SelDynGallery" and the object kinds' table.
    CEditorSettings* settings = nullptr;
    // The device's character cell in pixels; a symbol's size is counted in cells.
    plat::Size cell{0, 0};
    // The gallery view asks whether the edited symbol is saved, then loads
    // and shows the gallery "SelGallery" names.
    // False when a save the user asked for failed: the change of gallery stops.
    std::function<bool()> querySaveEditedSymbol;
    std::function<void()> loadGallery;
    // The edit view loads and shows the state gallery "SelDynGallery" names.
    std::function<void()> loadStateGallery;
};

// The context of a gallery view and the run's settings and device; the
// state gallery's load is the opener's to add.
GalleryDialogContext MakeGalleryDialogContext(CViewGallery& gallery, CEditorSettings& settings,
                                              const CDeviceEnvironment& env);

enum SymbolNameMode {
    SYMNAME_RENAME = 0,
    SYMNAME_COPY = 1,
};

// A symbol's new name; when copying, also the gallery of the shown one's
// kind the copy goes to.
class CSymbolNameDlg : public QDialog
{
    Q_OBJECT

  public:
    // caption and oldName in the run's code page.
    CSymbolNameDlg(int mode, const std::string& caption, const std::string& oldName,
                   const GalleryDialogContext& context, QWidget* parent = nullptr);

    std::string GetNewName() const { return m_strNewName; }
    // The target's gallery path; empty for the gallery shown.
    std::string GetTargetGallery() const { return m_strTargetGallery; }

  public slots:
    void accept() override;

  private:
    GalleryDialogContext m_context;
    int m_nMode;
    std::string m_strOldName;
    std::string m_strNewName;
    std::string m_strTargetGallery;
    bool m_bDynGallery;
    // The gallery index of each combo entry, in gallery-list order.
    std::vector<int> m_arrEntryGalleries;
    QLineEdit* m_pNewName = nullptr;
    QComboBox* m_cbGallery = nullptr;
};

// The name and size in cells of a new bitmap symbol.
class CNewSymbolDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CNewSymbolDlg(const GalleryDialogContext& context, QWidget* parent = nullptr);

    std::string GetName() const { return m_strName; }
    // In pixels.
    plat::Size GetSymbolSize() const { return m_sizeSymbol; }

  public slots:
    void accept() override;

  private:
    GalleryDialogContext m_context;
    plat::Size m_sizeSymbol{0, 0};
    std::string m_strName;
    QLineEdit* m_pName = nullptr;
    QSpinBox* m_pCellsX = nullptr;
    QSpinBox* m_pCellsY = nullptr;
};

// The name, object kind and size in cells of a new dynamic symbol; the size
// counts for the four-state object only.
class CNewDynamicSymbolDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CNewDynamicSymbolDlg(const GalleryDialogContext& context, QWidget* parent = nullptr);

    std::string GetName() const { return m_strName; }
    int GetKind() const { return m_nKind; }
    // In pixels.
    plat::Size GetSymbolSize() const { return m_sizeSymbol; }

  public slots:
    void accept() override;

  private:
    void OnSelChangeKind();

    GalleryDialogContext m_context;
    int m_nKind = 0;
    plat::Size m_sizeSymbol{0, 0};
    std::string m_strName;
    QLineEdit* m_pName = nullptr;
    QComboBox* m_cbKind = nullptr;
    QSpinBox* m_pCellsX = nullptr;
    QSpinBox* m_pCellsY = nullptr;
};

enum GallerySelectMode {
    GALSEL_VIEW = 0,         // every gallery; the choice is shown
    GALSEL_STATE_FOLDER = 1, // the static galleries; the choice becomes the state gallery
};

// The galleries by title; OK takes the chosen one.
class CSelectGalleryDlg : public QDialog
{
    Q_OBJECT

  public:
    CSelectGalleryDlg(int mode, const GalleryDialogContext& context, QWidget* parent = nullptr);

  public slots:
    void accept() override;

  private:
    // The gallery index of the list's first entry.
    int FirstListed() const;

    GalleryDialogContext m_context;
    int m_nMode;
    QListWidget* m_lbGalleries = nullptr;
};

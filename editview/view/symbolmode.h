#pragma once
// Symbol mode: the pixels of a static gallery symbol taken over, edited
// with the symbol tools at the symbol zoom, and saved back as its ".bmp".
#include "editview/symbol/symboleditor.h"
#include "editview/symbol/symboltool.h"
#include "editview/view/editmode.h"

#include <QImage>

class CViewEdit;
struct CEditorSettings;
class CDeviceEnvironment;

class CSymbolMode final : public CEditMode, private CSymbolToolContext
{
  public:
    CSymbolMode(CViewEdit& view, CEditorSettings& settings, const CDeviceEnvironment& env);

    CSymbolEditor& Symbol() { return m_symbol; }
    const CSymbolEditor& Symbol() const { return m_symbol; }

    bool OnLButtonDown(const MouseInput& input) override;
    bool OnLButtonUp(const MouseInput& input) override;
    bool OnRButtonDown(const MouseInput& input) override;
    bool OnRButtonUp(const MouseInput& input) override;
    void OnMouseMove(const MouseInput& input) override;
    void OnLButtonDblClk(const MouseInput& input) override;
    int ChooseCursor(const plat::Point& point) const override;
    void Paint(const QRect& client, const QRect& area) override;
    void RepaintFocusMarks() override;
    bool Enter(bool again) override;
    void Entered() override {}
    int Zoom() const override;
    plat::Size ScrollSize(int width) const override;

    // The commands; the tool choice and the save also go into the other
    // modes' maps, which keep their marks.
    void BuildCommands(const std::array<CEditMode*, 3>& modes);
    void OnEditUndoSymbol();
    void OnEditCutSymbol();
    void OnEditCopySymbol();
    void OnEditPasteSymbol();
    void OnSelectAllSymbol();
    void OnDeleteSymbol();
    void OnZoomInSymbol();
    void OnZoomOutSymbol();
    void OnZoomNormalSymbol();
    void OnToggleGridSymbol();
    void OnSelectToolSymbol(int id);
    void OnSaveSymbol();
    // Writes the symbol's ".bmp" and shows it in the gallery; false, with a
    // message, when the file could not be written.
    bool SaveSymbolBitmap();
    void PushSymbolUndo();
    void ApplySymbolTool(const MouseInput& input);

    // The symbol pixel under a client point; off the picture when it lies left or above.
    plat::Point SymbolPixelAt(const plat::Point& client) const;
    bool IsOnSymbol(const plat::Point& client) const;
    // The symbol just taken over shows from its start while this mode is in force.
    void ShowTakenOver();

  private:
    // The tool context.
    CSymbolEditor& Editor() override { return m_symbol; }
    void PushPressUndo() override;
    bool TrackBand(int trackMode, const MouseInput& input, plat::Rect& band) override;
    void RepaintPixels(const plat::Rect& pixels) override;
    int BrushSize() const override;
    int LineWidth() const override;

    // The tool the settings name; null for a number no tool has.
    CSymbolTool* CurrentTool() const;
    bool IsInForce() const;
    bool PaintsWhite(const MouseInput& input) const;
    void PlaceSymbolPaste(const MouseInput& input);
    void SetSymbolZoom(int zoom);

    CViewEdit& m_view;
    CEditorSettings& m_settings;
    const CDeviceEnvironment& m_env;
    CSymbolEditor m_symbol;
    SymbolTools m_tools;
    // The part of the symbol a paint shows, in pixels kept between paints.
    QImage m_symbolStore;
    QImage m_symbolPixels;
};

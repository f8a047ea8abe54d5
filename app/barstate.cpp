#include "app/barstate.h"

#include "platform/stringconstants.h"

#include <QMainWindow>
#include <QSettings>
#include <QStatusBar>

namespace {

constexpr int kLayoutVersion = 1;
constexpr char kToolBars[] = "ToolBars";
constexpr char kStatusBar[] = "StatusBar";

class BarStateGroup
{
  public:
    explicit BarStateGroup(QSettings& store) : m_store(store)
    {
        m_store.beginGroup(QLatin1String(csRegBarState));
    }
    ~BarStateGroup() { m_store.endGroup(); }
    BarStateGroup(const BarStateGroup&) = delete;
    BarStateGroup& operator=(const BarStateGroup&) = delete;

  private:
    QSettings& m_store;
};

} // namespace

void SaveBarState(QSettings& store, const QMainWindow& window)
{
    const BarStateGroup group(store);
    store.setValue(QLatin1String(kToolBars), window.saveState(kLayoutVersion));
    if (const QStatusBar* status = window.findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
        store.setValue(QLatin1String(kStatusBar), status->isVisibleTo(&window) ? 1 : 0);
}

void LoadBarState(QSettings& store, QMainWindow& window)
{
    const BarStateGroup group(store);
    RestoreToolBarLayout(window, store.value(QLatin1String(kToolBars)));
    bool ok = false;
    const int statusBar = store.value(QLatin1String(kStatusBar)).toInt(&ok);
    QStatusBar* status = window.findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (ok && status != nullptr)
        status->setVisible(statusBar != 0);
}

bool RestoreToolBarLayout(QMainWindow& window, const QVariant& stored)
{
    if (stored.typeId() != QMetaType::QByteArray)
        return false;
    const QByteArray layout = stored.toByteArray();
    if (layout.isEmpty() || layout.size() > kMaxBarStateBytes)
        return false;
    return window.restoreState(layout, kLayoutVersion);
}

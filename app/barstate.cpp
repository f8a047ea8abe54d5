#include "app/barstate.h"

#include "platform/stringconstants.h"

#include <QCryptographicHash>
#include <QMainWindow>
#include <QSettings>
#include <QStatusBar>

namespace {

constexpr int kLayoutVersion = 1;
constexpr char kToolBars[] = "ToolBars";
constexpr char kToolBarsCheck[] = "ToolBarsCheck";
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

QStatusBar* StatusBarOf(const QMainWindow& window)
{
    return window.findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

void SaveBarState(QSettings& store, const QMainWindow& window)
{
    const BarStateGroup group(store);
    const QByteArray layout = window.saveState(kLayoutVersion);
    store.setValue(QLatin1String(kToolBars), layout);
    store.setValue(QLatin1String(kToolBarsCheck), ToolBarLayoutCheck(layout));
    if (const QStatusBar* status = StatusBarOf(window))
        store.setValue(QLatin1String(kStatusBar), status->isVisibleTo(&window) ? 1 : 0);
}

void LoadBarState(QSettings& store, QMainWindow& window)
{
    const BarStateGroup group(store);
    RestoreToolBarLayout(window, store.value(QLatin1String(kToolBars)),
                         store.value(QLatin1String(kToolBarsCheck)));
    bool ok = false;
    const int statusBar = store.value(QLatin1String(kStatusBar)).toInt(&ok);
    if (QStatusBar* status = StatusBarOf(window); ok && status != nullptr)
        status->setVisible(statusBar != 0);
}

QString ToolBarLayoutCheck(const QByteArray& layout)
{
    return QString::fromLatin1(QCryptographicHash::hash(layout, QCryptographicHash::Sha256).toHex());
}

bool RestoreToolBarLayout(QMainWindow& window, const QVariant& layout, const QVariant& check)
{
    if (layout.typeId() != QMetaType::QByteArray || check.typeId() != QMetaType::QString)
        return false;
    const QByteArray bytes = layout.toByteArray();
    if (bytes.isEmpty() || bytes.size() > kMaxBarStateBytes || check.toString() != ToolBarLayoutCheck(bytes))
        return false;
    return window.restoreState(bytes, kLayoutVersion);
}

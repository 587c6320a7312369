#include "platform/ui/TrayService.h"

#include "platform/ui/ErrorBoundary.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

namespace ui {

namespace {

class SystemTray : public TrayService
{
public:
    bool isAvailable() override { return QSystemTrayIcon::isSystemTrayAvailable(); }

    // Qt tells of a tray that comes or goes only inside its X11 plugin (a signal of the private
    // platform interface, which QSystemTrayIcon uses to move its own icon to a new tray), so the
    // answer is read again every few seconds. On X11 that reads the tray window the plugin
    // tracks, or asks the server for the tray selection's owner while there is none.
    void watchAvailability(std::function<void(bool)> changed) override
    {
        m_changed = std::move(changed);
        if (!m_changed) {
            delete m_poll;
            return;
        }
        m_available = isAvailable();
        if (m_poll)
            return;
        m_poll = new QTimer(qApp);
        m_poll->setInterval(PollMs);
        QObject::connect(m_poll, &QTimer::timeout, m_poll, [this] { poll(); });
        m_poll->start();
    }

    void addIcon(const QIcon& icon, const QString& tip, Notify notify, ContextMenu menu) override
    {
        if (!m_icon) {
            // Owned by the application, so that it never outlives it.
            m_icon = new QSystemTrayIcon(qApp);
            QObject::connect(m_icon, &QSystemTrayIcon::activated, m_icon,
                             [this](QSystemTrayIcon::ActivationReason reason) { activated(reason); });
        }
        m_notify = std::move(notify);
        QObject::disconnect(m_prepare);
        m_prepare = prepareOnShow(menu);
        // Every platform shows it on a context click: the X11 tray pops it up before it reports
        // the click, a StatusNotifierItem host and the other desktops show it on their own.
        m_icon->setContextMenu(menu.menu);
        m_icon->setIcon(icon);
        m_icon->setToolTip(tip);
        m_icon->show();
    }

    void removeIcon() override
    {
        m_notify = {};
        QObject::disconnect(m_prepare);
        delete m_icon;
    }

    bool isIconShown() const override { return m_icon && m_icon->isVisible(); }

    bool showsMenu() const override { return m_icon && m_icon->contextMenu(); }

private:
    static constexpr int PollMs = 2000;

    void poll()
    {
        const bool bAvailable = isAvailable();
        if (bAvailable == m_available)
            return;
        m_available = bAvailable;
        if (auto changed = m_changed)
            runGuarded([&] { changed(bAvailable); });
    }

    void activated(QSystemTrayIcon::ActivationReason reason)
    {
        qint32 message = 0;
        switch (reason) {
        case QSystemTrayIcon::Trigger:
            message = LeftButtonUp;
            break;
        case QSystemTrayIcon::DoubleClick:
            message = LeftButtonDoubleClick;
            break;
        case QSystemTrayIcon::Context:
            message = RightButtonUp;
            break;
        default:
            return;
        }
        // A copy: the handler may remove the icon, and with it the stored handler.
        if (Notify notify = m_notify)
            runGuarded([&] { notify(message); });
    }

    QPointer<QSystemTrayIcon> m_icon;
    Notify m_notify;
    QMetaObject::Connection m_prepare;
    std::function<void(bool)> m_changed;
    QPointer<QTimer> m_poll;
    bool m_available = false;
};

TrayService& systemTray()
{
    static SystemTray tray;
    return tray;
}

} // namespace

QMetaObject::Connection TrayService::prepareOnShow(const ContextMenu& menu)
{
    if (!menu.menu || !menu.prepare)
        return {};
    return ui::connect(menu.menu, &QMenu::aboutToShow, menu.menu, menu.prepare);
}

constinit service::Service<TrayService> trayService(&systemTray);

} // namespace ui

// A generic plugin that ends any Qt program as soon as its event loop starts, for start-up timing.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QGenericPlugin>
#include <QTimer>

class QuitAtStart : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "quitatstart.json")

public:
    // Loaded through QT_QPA_GENERIC_PLUGINS while the application object is built: the quit waits
    // in the queue until the program's event loop takes it.
    QObject *create(const QString &, const QString &) override
    {
        auto *handle = new QObject; // the application keeps it and deletes it at the end
        QTimer::singleShot(0, handle, &QCoreApplication::quit);
        return handle;
    }
};

#include "quitatstart.moc"

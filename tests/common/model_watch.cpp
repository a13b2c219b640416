#include "model_watch.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QWidget>
#include <QMutex>
#include <QtGlobal>
#include <cstring>

namespace {

QMutex g_lock;
QStringList g_failures;
QtMessageHandler g_previous = nullptr;

// The testers report a failed check as a warning of the "qt.modeltest" category;
// every other message goes on to the handler that was there before.
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && context.category &&
        std::strcmp(context.category, "qt.modeltest") == 0) {
        QMutexLocker locker(&g_lock);
        g_failures << message;
        return;
    }
    if (g_previous)
        g_previous(type, context, message);
}

}  // namespace

ModelWatch::ModelWatch()
{
    {
        QMutexLocker locker(&g_lock);
        g_failures.clear();
    }
    g_previous = qInstallMessageHandler(collect);
}

ModelWatch::~ModelWatch()
{
    // A tester still alive would report into the handler being taken away.
    for (const QPointer<QAbstractItemModelTester>& tester : m_testers)
        delete tester.data();
    qInstallMessageHandler(g_previous);
    g_previous = nullptr;
}

void ModelWatch::watch(QAbstractItemModel* model)
{
    for (; model; model = qobject_cast<QAbstractProxyModel*>(model)
                              ? static_cast<QAbstractProxyModel*>(model)->sourceModel()
                              : nullptr) {
        if (m_models.contains(model))
            continue;
        m_models << model;
        m_names << QString::fromLatin1(model->metaObject()->className());
        // The tester goes with its model, should the screen delete the model first.
        m_testers << new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Warning,
                                                  model);
    }
}

void ModelWatch::watchViews(QWidget* root)
{
    for (QAbstractItemView* view : root->findChildren<QAbstractItemView*>())
        watch(view->model());
}

QStringList ModelWatch::watched() const { return m_names; }

QStringList ModelWatch::failures() const
{
    QMutexLocker locker(&g_lock);
    return g_failures;
}

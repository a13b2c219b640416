#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>

class QAbstractItemModel;
class QAbstractItemModelTester;
class QWidget;

// Watches item models with Qt's QAbstractItemModelTester for as long as it lives:
// each model is checked when watched and again after every signal it sends (rows,
// columns, layout, reset, data), against what it then answers (counts, parents,
// indexes, the types of the standard roles). What the testers find is collected,
// not printed, and `failures()` hands it to the test, which expects none; a tester
// in its Fatal mode would end the whole test program instead. A proxy's source
// models are watched with it. One watch at a time (it holds the message handler).
class ModelWatch {
public:
    ModelWatch();
    ~ModelWatch();
    ModelWatch(const ModelWatch&) = delete;
    ModelWatch& operator=(const ModelWatch&) = delete;

    // Watches `model` and, when it is a proxy, every model beneath it; null and a
    // model already watched are passed over.
    void watch(QAbstractItemModel* model);
    // Watches the model of every item view under `root` (a screen's lists and grids),
    // as watch() does. Call it before the screen loads, so the loading is checked too.
    void watchViews(QWidget* root);
    // The models watched so far, proxies' sources included, each named by its class
    // (such as "ClassSheetModel").
    QStringList watched() const;
    // What the testers reported, one line each, since the watch began.
    QStringList failures() const;

private:
    QList<QPointer<QAbstractItemModelTester>> m_testers;
    QList<QPointer<QAbstractItemModel>> m_models;
    QStringList m_names;
};

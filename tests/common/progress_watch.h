#pragma once

#include <QProgressDialog>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

// Looks at the progress dialog under `parent` every millisecond the event loop turns
// (a long run's own loop included) for as long as the watch lives: `labels` gathers
// each text the shown dialog takes, in order, and `onLook` gets the dialog at each
// look after that (a test presses Cancel from there).
class ProgressWatch {
public:
    explicit ProgressWatch(QWidget* parent, std::function<void(QProgressDialog&)> onLook = {})
        : onLook(std::move(onLook))
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this, parent] {
            auto* dialog = parent->findChild<QProgressDialog*>();
            if (!dialog || !dialog->isVisible())
                return;
            if (labels.isEmpty() || labels.last() != dialog->labelText())
                labels.append(dialog->labelText());
            if (this->onLook)
                this->onLook(*dialog);
        });
        m_timer.start();
    }

    QStringList labels;
    std::function<void(QProgressDialog&)> onLook;

private:
    QTimer m_timer;
};

/*
 * Attaches to a form an event filter that clicks its default button when Return or Enter reaches
 * the form itself. The filter is a named child of the form, so set() and of() find it there
 * without a separate table, and it is deleted with the form.
 */
#include "ui/default_button.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

class DefaultButtonFilter : public QObject {
public:
    DefaultButtonFilter(QWidget* form, QAbstractButton* button) : QObject(form), m_form(form), m_button(button)
    {
        setObjectName(QStringLiteral("defaultButtonFilter"));
        form->installEventFilter(this);
    }
    QAbstractButton* button() const { return m_button; }
    void setButton(QAbstractButton* button) { m_button = button; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_form || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)))
            return false;
        // The key reached the form: the control that had it left it unused.
        if (m_button && m_button->isEnabled() && m_button->isVisibleTo(m_form) && !key->isAutoRepeat())
            m_button->click();
        // The key is used up even when nothing was pressed, so it doesn't travel on to the form's
        // parents.
        return true;
    }

private:
    QWidget* m_form;
    // Becomes null when the button is deleted, so the filter may outlive it; of() then returns
    // nullptr.
    QPointer<QAbstractButton> m_button;
};

DefaultButtonFilter* filterOf(const QWidget* form)
{
    if (!form)
        return nullptr;
    // Searches direct children only, so the filter of a form nested inside this one isn't mistaken
    // for its own.
    return dynamic_cast<DefaultButtonFilter*>(
        form->findChild<QObject*>(QStringLiteral("defaultButtonFilter"), Qt::FindDirectChildrenOnly));
}

}  // namespace

namespace DefaultButton {

void set(QWidget* form, QAbstractButton* button)
{
    if (!form)
        return;
    if (DefaultButtonFilter* existing = filterOf(form))
        existing->setButton(button);
    else
        new DefaultButtonFilter(form, button);
}

QAbstractButton* of(const QWidget* form)
{
    const DefaultButtonFilter* filter = filterOf(form);
    return filter ? filter->button() : nullptr;
}

}  // namespace DefaultButton

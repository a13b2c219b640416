/*
 * Turns exceptions from an action into a notice on the tab and a false result, so callers need
 * only test the result before loading again.
 */
#include "screens/setup/structure_action.h"

#include "school/structure_refusal.h"
#include "store/failure_text.h"
#include "ui/notice.h"

#include <exception>

bool StructureAction::run(QWidget* tab, const QString& whatFailed, const std::function<bool()>& action)
{
    try {
        return action();
    } catch (const StructureRefusal& refusal) {
        Notice::show(tab, refusal.message(), Notice::Kind::Error);
    } catch (const std::exception& error) {
        Notice::show(tab, FailureText::notice(whatFailed, error), Notice::Kind::Error);
    }
    // Reached only after a caught exception; a normal return leaves from inside the try.
    return false;
}

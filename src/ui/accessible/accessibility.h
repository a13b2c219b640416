#pragma once

// Teaches Qt's accessibility layer about the shared widgets whose default
// description misleads a screen reader (RailButton, WidgetRowList, ListRow).
// Installed once, by the first such widget made; later calls do nothing.
namespace Accessibility {
void install();
}

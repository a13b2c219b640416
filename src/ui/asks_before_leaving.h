#pragma once

// A screen, tab or form that holds edits not saved yet and asks before it goes: the
// main shell asks the section in view before it shows another section, logs out or
// closes the window, and Setup asks its tab in view before it shows another tab.
class AsksBeforeLeaving {
public:
    virtual ~AsksBeforeLeaving() = default;
    // True when the view may go: nothing unsaved, or the user agreed to lose it. False
    // leaves everything as it was.
    virtual bool mayLeave() = 0;

protected:
    AsksBeforeLeaving() = default;
    AsksBeforeLeaving(const AsksBeforeLeaving&) = default;
    AsksBeforeLeaving& operator=(const AsksBeforeLeaving&) = default;
};

#pragma once

// What the window's Ctrl+S saves: a screen, tab or page that holds typed input and
// saves it as its own Save button does. The main shell asks the section in view,
// which answers for itself or hands the question to the form, grid or tab it shows.
class SavesInView {
public:
    virtual ~SavesInView() = default;
    // Saves what is typed in view exactly as its Save button would, with the same
    // checks and messages. False, with nothing changed and nothing shown, when there is
    // nothing in view to save (a list, a report, a tab without a form).
    virtual bool saveInView() = 0;

protected:
    SavesInView() = default;
    SavesInView(const SavesInView&) = default;
    SavesInView& operator=(const SavesInView&) = default;
};

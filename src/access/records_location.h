#pragma once

#include <QString>

// Where this start of the program keeps its records, for the shell and the screens
// that set it (the --databases option) or show it ("Records folder: ..."), so that a
// password that "does not work" in another folder's records is seen at once.
class RecordsLocation {
public:
    // Uses the records in this folder from now on; an empty text goes back to
    // "databases" under the current working directory. The records file held open is
    // closed, so the next use opens the one in the new folder.
    static void setFolder(const QString& folder);
    // The absolute path of the folder, and of the records file in it (whether it
    // exists or not). Reading them opens nothing.
    static QString folder();
    static QString filePath();
};

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// An .xlsx workbook built in memory through libxlsxwriter, every result checked: the
// library writes its zip to a memory file, so the only write to the chosen disk is
// the caller's (through ReplacementFile), and a full disk never reaches the library.
class WorkbookBytes {
public:
    struct Sheet {
        QString name;        // valid as a sheet name (ResultsExport::sheetNameFor), unique in the book
        QStringList header;  // bold, on the first row
        std::vector<QStringList> rows;
        // Per column: a cell that reads as a number is written as one ('' stays empty;
        // a real minus sign, U+2212, reads as "-"); other columns are text.
        std::vector<bool> numeric;
        std::map<int, double> columnWidths;  // column index to width in characters
    };

    // The workbook's bytes in *bytes; '' or the reason, in plain words, it could not be built.
    static QString build(const std::vector<Sheet>& sheets, QByteArray* bytes);
};

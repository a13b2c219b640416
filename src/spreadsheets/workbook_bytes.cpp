#include "spreadsheets/workbook_bytes.h"

#include "platform/replacement_file.h"

#include <QDir>
#include <cerrno>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

namespace {

// The name of the file a descriptor is open on, for a library that wants a path.
QByteArray descriptorPath(int fd) { return QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd); }

// The plain reason for a libxlsxwriter result. Its own texts name its internals
// ("Zip generic error ZIP_ERRNO"); the workbook is built in memory, so a failure
// here is the temporary folder or the memory, not the chosen disk.
QString workbookReason(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("there is not enough memory to build the workbook");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return QStringLiteral("the workbook could not be assembled in the temporary folder %1 (is that disk full?)")
            .arg(QDir::tempPath());
    default:
        return QStringLiteral("the workbook could not be built (%1)").arg(QString::fromUtf8(lxw_strerror(error)));
    }
}

// Writes the workbook to `path` through libxlsxwriter, checking every result.
QString buildWorkbook(const std::vector<WorkbookBytes::Sheet>& sheets, const QByteArray& path)
{
    lxw_workbook* workbook = workbook_new(path.constData());
    if (!workbook)
        return workbookReason(LXW_ERROR_CREATING_XLSX_FILE);
    // Every result is checked; the first failure is the one reported, and the
    // workbook is still closed, which frees it.
    lxw_error status = LXW_NO_ERROR;
    lxw_format* bold = workbook_add_format(workbook);
    if (!bold)
        status = LXW_ERROR_MEMORY_MALLOC_FAILED;
    else
        format_set_bold(bold);
    for (const WorkbookBytes::Sheet& table : sheets) {
        if (status != LXW_NO_ERROR)
            break;
        const QByteArray sheetText = table.name.toUtf8();
        const lxw_error nameCheck = workbook_validate_sheet_name(workbook, sheetText.constData());
        lxw_worksheet* sheet =
            nameCheck == LXW_NO_ERROR ? workbook_add_worksheet(workbook, sheetText.constData()) : nullptr;
        if (!sheet) {
            status = nameCheck != LXW_NO_ERROR ? nameCheck : LXW_ERROR_MEMORY_MALLOC_FAILED;
            break;
        }
        const auto writeRow = [&](lxw_row_t r, const QStringList& cells, lxw_format* format) {
            for (int c = 0; c < cells.size() && status == LXW_NO_ERROR; ++c) {
                const QString& cell = cells.at(c);
                if (cell.isEmpty())
                    continue;
                const bool numeric = format == nullptr && size_t(c) < table.numeric.size() && table.numeric[size_t(c)];
                bool isNumber = false;
                const double value =
                    numeric ? QString(cell).replace(QChar(0x2212), QLatin1Char('-')).toDouble(&isNumber) : 0;
                status = isNumber ? worksheet_write_number(sheet, r, lxw_col_t(c), value, nullptr)
                                  : worksheet_write_string(sheet, r, lxw_col_t(c), cell.toUtf8().constData(), format);
            }
        };
        writeRow(0, table.header, bold);
        for (size_t r = 0; r < table.rows.size() && status == LXW_NO_ERROR; ++r)
            writeRow(lxw_row_t(r + 1), table.rows[r], nullptr);
        for (const auto& width : table.columnWidths) {
            if (status == LXW_NO_ERROR)
                status =
                    worksheet_set_column(sheet, lxw_col_t(width.first), lxw_col_t(width.first), width.second, nullptr);
        }
    }
    const lxw_error closed = workbook_close(workbook);
    if (status == LXW_NO_ERROR)
        status = closed;
    return status == LXW_NO_ERROR ? QString() : workbookReason(status);
}

}  // namespace

QString WorkbookBytes::build(const std::vector<Sheet>& sheets, QByteArray* bytes)
{
    // The library writes its zip to a path; it gets one in memory, so that the only
    // write to the chosen disk is the caller's checked one, and a full disk never
    // reaches the library (whose errors it prints on standard error).
    const int fd = ::memfd_create("kalvo-workbook.xlsx", MFD_CLOEXEC);
    if (fd < 0)
        return QStringLiteral("the workbook could not be built in memory: %1").arg(ReplacementFile::reasonFor(errno));
    const QString problem = buildWorkbook(sheets, descriptorPath(fd));
    if (problem.isEmpty()) {
        struct stat info {};
        if (::fstat(fd, &info) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
            ::close(fd);
            return QStringLiteral("the workbook could not be read back from memory");
        }
        bytes->resize(qsizetype(info.st_size));
        qsizetype filled = 0;
        while (filled < bytes->size()) {
            const ssize_t got = ::read(fd, bytes->data() + filled, size_t(bytes->size() - filled));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            filled += got;
        }
        if (filled != bytes->size()) {
            ::close(fd);
            return QStringLiteral("the workbook could not be read back from memory");
        }
    }
    ::close(fd);
    return problem;
}

#include "reports/school_export.h"

#include "platform/parallel_jobs.h"
#include "pupils/student_directory.h"
#include "pages/page_canvas.h"
#include "reports/report_documents.h"
#include "store/marks_store.h"
#include "store/profile_store.h"
#include "store/read_transaction.h"
#include "store/records_file.h"
#include "store/structure_store.h"

#include <QDir>
#include <QHash>
#include <mutex>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Building a PDF allocates and frees page buffers of some hundred kilobytes
// thousands of times over. By default glibc gives such blocks back to the system
// at every free (large ones are unmapped, the heap's top is trimmed) and the next
// page faults them in again: that cost a third of a whole school's export. Keeping
// up to 64 MB per heap for reuse leaves the export's peak where it was.
void keepFreedBuffersForReuse()
{
#ifdef __GLIBC__
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
    });
#endif
}

}  // namespace

std::vector<ReportState> SchoolExport::loadSchool(const std::optional<QString>& onlyClass)
{
    // One moment of the records for every class: a save committed between reading
    // the pupils and reading their marks would print a total beside other marks.
    ReadTransaction read(RecordsFile::connection());
    const std::optional<SchoolProfile> profile = ProfileStore::first();
    const std::vector<SchoolClass> classes = StructureStore::classes();
    // One read of every pupil for the whole school: ReportState::load reads them all
    // again for each class, which for 50 classes is most of the export's reading.
    const std::vector<StudentRecord> everyone = StudentDirectory::loadAll();
    QHash<QString, std::vector<StudentRecord>> byClass;
    for (const StudentRecord& pupil : everyone)
        byClass[pupil.class_name].push_back(pupil);  // stays in ascending `no` order

    std::vector<ReportState> states;
    for (const SchoolClass& schoolClass : classes) {
        if (!schoolClass.id || (onlyClass && schoolClass.name != *onlyClass))
            continue;
        ReportState state;
        state.profile = profile;
        state.classes = classes;
        state.selectedClassId = schoolClass.id;
        state.schoolPupilCount = int(everyone.size());
        state.subjects = StructureStore::subjects(*schoolClass.id);
        state.pupils = byClass.value(schoolClass.name);
        state.marks = MarksStore::classMarks(*schoolClass.id);
        state.readProgress();
        state.readRemarks();
        states.push_back(std::move(state));
        if (onlyClass)
            break;  // the first class of that name, as the admin tool always took
    }
    return states;
}

SchoolExport::Outcome SchoolExport::run(const std::vector<ReportState>& classes, const QString& folder,
                                        Documents documents, const std::function<void(const Progress&)>& progress,
                                        const std::atomic<bool>& cancel, int threads)
{
    Outcome outcome;
    outcome.classCount = int(classes.size());
    keepFreedBuffersForReuse();
    // The faces are registered once here, before any worker paints: the first
    // registration loads the compiled resources, which is not a thing for two threads
    // to race over. After it, measuring and drawing text is safe on any thread.
    if (!PageCanvas::documentFamily()) {
        outcome.error = QStringLiteral("The documents could not be built: the Nunito fonts could not be loaded");
        return outcome;
    }
    const QDir output(folder);

    struct Document {
        bool wanted;
        QString (ReportState::*fileName)() const;
        QByteArray (*generate)(const ReportState&, const QPageLayout&, DocumentResult*);
        QPageLayout layout;
    };
    const Document kinds[] = {
        {documents.summary, &ReportState::summaryFileName, &ReportDocuments::generateClassSummaryPdf,
         ReportDocuments::summaryPageLayout()},
        {documents.cards, &ReportState::cardsFileName, &ReportDocuments::generateReportCardsPdf,
         ReportDocuments::cardsPageLayout()},
    };

    // Each class's slot is written by the one job that builds it; a class cut short or
    // failed keeps the files it completed before that.
    std::vector<QStringList> writtenByClass(classes.size());
    auto buildClass = [&](int index, const std::function<bool()>& stopped) {
        const ReportState& state = classes[size_t(index)];
        QStringList& written = writtenByClass[size_t(index)];
        if (!state.hasReportedPupils())
            return true;  // nothing to write: done, and reported as skipped
        for (const Document& kind : kinds) {
            if (!kind.wanted)
                continue;
            const QString path = output.filePath((state.*kind.fileName)());
            if (stopped())
                return false;
            DocumentResult result;
            const QByteArray bytes = kind.generate(state, kind.layout, &result);
            if (!result)
                throw ParallelJobs::Failure(
                    QStringLiteral("%1 could not be built: %2").arg(QDir::toNativeSeparators(path), result.text()));
            if (stopped())
                return false;  // built, but the user no longer wants it
            result = ReportDocuments::writeFile(path, bytes);
            if (!result)
                throw ParallelJobs::Failure(
                    QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(path), result.text()));
            written.append(path);
        }
        return true;
    };
    // Called for one class at a time (ParallelJobs holds its lock), so the count needs none.
    auto classDone = [&](const ParallelJobs::Progress& step) {
        const ReportState& state = classes[size_t(step.index)];
        const bool skipped = !state.hasReportedPupils();
        if (skipped)
            ++outcome.skippedClasses;
        if (progress)
            progress({step.done, step.total, state.className(), writtenByClass[size_t(step.index)], skipped});
    };
    const ParallelJobs::Outcome run = ParallelJobs::run(outcome.classCount, buildClass, classDone, cancel, threads);

    for (const QStringList& written : writtenByClass)
        outcome.written += written;
    outcome.classesDone = run.done;
    outcome.cancelled = run.cancelled;
    outcome.error = run.error;
    return outcome;
}

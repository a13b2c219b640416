#pragma once

#include "analysis/exam_analysis.h"
#include "reports/report_state.h"

#include <QString>
#include <optional>
#include <vector>

// Reads an exam from the records and works out its ExamAnalysis: a class's current
// exam or a closed one, or the whole school's, each with the class's previous closed
// exam to compare with and the class's (or school's) recent exams for the trend.
// Every exam is read as ReportState reads it for the documents, so the analysis and
// the class summary work from the same records. Each call reads in one read
// transaction (one moment of the records). Every function throws DatabaseError.
class ExamAnalysisReader {
public:
    // The exams of the whole school a chooser offers: the school's sittings (the
    // exams closed together in one close, ClosedExam::sitting), newest first, each
    // named by its first exam's id. The label is the sitting's exams' label ("OPENER
    // EXAMINATION - Term 1 - 2026") when they agree, followed by ", closed 14/03/2026
    // 09:05" when another sitting has the same label; kDifferentExams and the time it
    // closed when the classes were at different exams.
    struct SchoolExam {
        qint64 examId = 0;  // the sitting's first exam
        QString label;
        int classes = 0;
    };
    static std::vector<SchoolExam> schoolExams();

    // The class's current exam; none when no class has this id. The previous exam is
    // the class's newest closed exam; the trend its last five closed exams and this one.
    static std::optional<ExamAnalysis> currentOfClass(qint64 classId);
    // The closed exam with this id, for its class; none when there is no such exam.
    // The previous exam is the class's (same class id) closed exam just before it.
    static std::optional<ExamAnalysis> closedExam(qint64 examId);
    // Every class's current exam, in class order; each compared with its class's
    // newest closed exam. The heading is the exam the classes with pupils are at when
    // it is one exam for all of them (the profile's exam when no class has pupils),
    // kDifferentExams otherwise; the trend is the school's last five sittings and
    // this one, whose short title is the exam's (kMixedShortTitle for different ones).
    static ExamAnalysis currentOfSchool();
    // The sitting the closed exam with this id was closed in: exactly the exams closed
    // with it, each class's in closing order, headed as its exams were (kDifferentExams
    // when they differ, the closing time added as the chooser adds it); the trend is
    // the school's sittings up to it. None when there is no exam with this id.
    static std::optional<ExamAnalysis> closedOfSchool(qint64 examId);

    // A class's term result (with no term, its year result; TermReport) analysed as an
    // exam is: compared with the class's result of the term before in the same year
    // (none for term 1 and for the year), the trend the mean of each of the year's
    // terms up to it (and of the year). None when the class has no result then.
    static std::optional<ExamAnalysis> resultOfClass(qint64 classId, const QString& year, std::optional<qint64> term);
    // Every class's term (year) result as the whole school's, each compared with its
    // term before; classes without a result are left out. None when no class has one.
    static std::optional<ExamAnalysis> resultOfSchool(const QString& year, std::optional<qint64> term);

    static inline const QString kDifferentExams = QStringLiteral("Classes at different exams");
    static inline const QString kMixedShortTitle = QStringLiteral("Mixed");

    // The records of one class's exam as a report state holds them.
    static ExamAnalysis::ClassExam classExamOf(const ReportState& state);

    static constexpr size_t kTrendLength = 6;
};

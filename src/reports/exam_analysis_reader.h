#pragma once

#include "reports/report_state.h"
#include "results/exam_analysis.h"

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
    // The exams of the whole school a chooser offers: the closed exams grouped by
    // title, year and term (the classes closed together), newest first, each named
    // by one of its exams' ids.
    struct SchoolExam {
        qint64 examId = 0;  // the newest exam of the group
        QString label;      // "OPENER EXAMINATION - Term 1 - 2026"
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
    // newest closed exam; the trend is the school's last five closed exams (grouped
    // as schoolExams groups them) and this one.
    static ExamAnalysis currentOfSchool();
    // The whole school's closed exam the exam with this id belongs to: of every class,
    // its newest closed exam with the same title, year and term, in closing order;
    // none when there is no exam with this id.
    static std::optional<ExamAnalysis> closedOfSchool(qint64 examId);

    // The records of one class's exam as a report state holds them.
    static ExamAnalysis::ClassExam classExamOf(const ReportState& state);

    static constexpr size_t kTrendLength = 6;
};

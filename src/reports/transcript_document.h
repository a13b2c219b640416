#pragma once

#include "exams/exam_progress.h"
#include "pages/document_result.h"

#include <QString>

class QPagedPaintDevice;

// A pupil's transcript: every exam the pupil sat, on A4 portrait pages (15-point
// margins in normal use). The school's heading (the profile's name, address and
// telephone now, "SCHOOL NAME" without a profile), "TRANSCRIPT OF EXAMINATION
// RESULTS", the pupil's details (name, number, sex, class and stream, and the date a
// former pupil left), one table of the exams in the history's order (the current exam
// first, then the closed ones newest first) with exam, year, term, class, total,
// average, grade and position "of" class size, then the chart of the averages over
// time, oldest first (TrendChart). The table continues on further pages with its
// heading row repeated; every page ends with "Page k of n".
class TranscriptDocument {
public:
    // Draws on the device, which must not be painted on yet (DocumentFrame::draw for
    // what a failure answers).
    static DocumentResult draw(const ExamProgress::PupilHistory& history, QPagedPaintDevice& device);
    // "Transcript_" + number + "_" + full name (runs of spaces as one) + ".pdf", spaces
    // and path separators as "_".
    static QString fileName(const ExamProgress::PupilHistory& history);
};

#pragma once

#include "models/student_record.h"

#include <QAbstractListModel>
#include <functional>
#include <vector>

// The school's pupils for a list view, one row per pupil in the order given (the
// store's ascending number). Keeps each pupil's case-folded search key beside it, so
// a search keystroke compares strings and builds none. Views paint rows through a
// delegate; nothing here makes a widget per pupil.
class PupilListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { NumberRole = Qt::UserRole + 1, SubtitleRole, HasMarksRole };

    // `subtitle` gives a row's second line (SubtitleRole).
    using Subtitle = std::function<QString(const StudentRecord&)>;
    explicit PupilListModel(Subtitle subtitle, QObject* parent = nullptr);

    void setStudents(std::vector<StudentRecord> students);
    const StudentRecord& student(int row) const { return m_students.at(size_t(row)); }
    const QString& searchKey(int row) const { return m_keys.at(size_t(row)); }

    // DisplayRole and AccessibleTextRole: the full name; NumberRole: the pupil number;
    // HasMarksRole: stored total above 0; SubtitleRole: the second line.
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    Subtitle m_subtitle;
    std::vector<StudentRecord> m_students;
    std::vector<QString> m_keys;
};

/*
 * Carries out the single steps of a year-end promotion and of its undo, and keeps a record of each
 * step. insertPromotion gives the id under which movePupil and moveToFormer record their moves;
 * setFingerprint then completes the promotion's row. For an undo, moves() returns what
 * restoreClass, restoreFormer and restoreRemarks need, and markUndone sets the flag. No method
 * here opens a transaction, so a failure between two steps is only undone by the one the caller
 * holds.
 */
#include "store/promotion_store.h"

#include "models/row_values.h"
#include "store/records_file.h"
#include "store/remark_store.h"
#include "store/row_records.h"
#include "store/statement.h"

#include <QCryptographicHash>

namespace {

// The pupil row's columns that a promotion carries into former_students and back.
const QString kKeptColumns = QStringLiteral(
    "id, no, name, middle_name, surname, sex, class_name, stream, total, average, overall_grade, overall_position, "
    "created_at, updated_at");

// Feeds every row of `sql` (with `columns` columns) into the digest: each value with
// its storage class and, for texts and blobs, its length, so 1 and '1' or NULL and ''
// differ and no two different tables of values give the same bytes. The bytes are
// gathered in a buffer and hashed in large pieces: a school of 10,000 pupils has
// about 750,000 values.
void addRows(QCryptographicHash& hash, const QString& sql, int columns)
{
    Statement select(RecordsFile::connection().handle(), sql);
    QByteArray buffer;
    buffer.reserve(1 << 17);
    const auto flush = [&hash, &buffer] {
        hash.addData(buffer);
        buffer.clear();
    };
    while (select.step()) {
        for (int column = 0; column < columns; ++column) {
            // A row of 7, 'AB', 2.5 and NULL becomes I7, T2:AB, R2.5 and N, each ended by the byte
            // 0x1f; 0x1e ends the row.
            const QVariant value = select.value(column);
            if (value.isNull()) {
                buffer += 'N';
            } else if (value.typeId() == QMetaType::Double) {
                buffer += 'R';
                // Seventeen significant digits tell any two different doubles apart; fewer could
                // hide a small change.
                buffer += QByteArray::number(value.toDouble(), 'g', 17);
            } else if (value.typeId() == QMetaType::LongLong) {
                buffer += 'I';
                buffer += QByteArray::number(value.toLongLong());
            } else {
                // The length is taken after the conversion to UTF-8, so it counts bytes. As it
                // stands before the text, a text that itself holds a separator byte cannot pass
                // for the end of a value.
                const QByteArray bytes =
                    value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
                buffer += value.typeId() == QMetaType::QByteArray ? 'B' : 'T';
                buffer += QByteArray::number(bytes.size());
                buffer += ':';
                buffer += bytes;
            }
            buffer += '\x1f';
        }
        buffer += '\x1e';
        // Tested once per row, so a piece can exceed 65536 bytes by the rest of one row.
        if (buffer.size() > (1 << 16))
            flush();
    }
    // Ends the table, so that rows at the end of one query and the start of the next cannot be
    // confused. The last flush sends what is left; an empty table still adds this one byte.
    buffer += '\x1d';
    flush();
}

}  // namespace

// EXISTS lists a class once however many marks its pupils have. A pupil whose class_name matches
// no class adds nothing.
QStringList PromotionStore::classesWithMarks()
{
    QStringList names;
    const auto rows = RecordsFile::connection().query(QStringLiteral(
        "SELECT c.name AS name FROM classes c WHERE EXISTS (SELECT 1 FROM students s JOIN student_marks m "
        "ON m.student_id = s.id WHERE s.class_name = c.name) ORDER BY c.order_index ASC, c.id ASC"));
    for (const Row& row : rows)
        names << row.value(QStringLiteral("name")).toString();
    return names;
}

// The digest is stored with a promotion and serves to show later changes, so altering the columns,
// their order or the byte format of addRows makes the stored digests differ from new ones with no
// change in the data. Remarks are not covered; pupilsWithRemarksSince looks at those.
QString PromotionStore::fingerprint()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // 14 is the number of names in kKeptColumns. A column added there without raising it would be
    // left out of the digest. The rows are sorted by id because SQLite promises no order without
    // it, and another order gives another digest.
    addRows(hash, QStringLiteral("SELECT %1 FROM students ORDER BY id").arg(kKeptColumns), 14);
    addRows(hash,
            QStringLiteral("SELECT id, student_id, subject_id, marks, grade, position FROM student_marks ORDER BY id"),
            6);
    return QString::fromLatin1(hash.result().toHex());
}

// An undone promotion is still returned as the latest, so the caller has to look at the undone
// flag.
std::optional<PromotionStore::Promotion> PromotionStore::latest()
{
    const auto rows = RecordsFile::connection().query(
        QStringLiteral("SELECT id, made_at, fingerprint, undone FROM promotions ORDER BY id DESC LIMIT 1"));
    if (rows.empty())
        return std::nullopt;
    const Row& row = rows.front();
    Promotion promotion;
    promotion.id = RowRead::integer(row, "id", 0);
    promotion.madeAt = RowRead::text(row, "made_at");
    promotion.fingerprint = RowRead::text(row, "fingerprint");
    promotion.undone = RowRead::integer(row, "undone", 0) != 0;
    return promotion;
}

// The fingerprint starts as '' because the moves that it must cover have not been made yet.
qint64 PromotionStore::insertPromotion(const QString& madeAt)
{
    RecordsFile::connection().execute(
        QStringLiteral("INSERT INTO promotions (made_at, fingerprint, undone) VALUES (?, '', 0)"), {madeAt});
    // Must be read before the next insert on this connection: recording a move inserts a row as
    // well and would change it.
    return RecordsFile::connection().lastInsertId();
}

// The digest has to be computed after the last move, since each move changes a students row or
// removes one.
void PromotionStore::setFingerprint(qint64 promotionId, const QString& fingerprint)
{
    RecordsFile::connection().execute(QStringLiteral("UPDATE promotions SET fingerprint = ? WHERE id = ?"),
                                      {fingerprint, promotionId});
}

// The promotion and its moves stay in the tables; only the flag changes.
void PromotionStore::markUndone(qint64 promotionId)
{
    RecordsFile::connection().execute(QStringLiteral("UPDATE promotions SET undone = 1 WHERE id = ?"), {promotionId});
}

namespace {

// Records the move with the pupil's typed remarks as they are now, before they are removed.
void recordMove(qint64 promotionId, const PromotionStore::Move& move)
{
    // The pupil's id is bound three times, for its own column and for the two inner SELECTs. The
    // remarks come from student_remarks and not from the Move passed in; a pupil without a row
    // there gets NULL for both.
    static const QString insert = QStringLiteral(
        "INSERT INTO promotion_moves (promotion_id, student_id, from_class, from_stream, to_class, to_stream, "
        "left_school, from_class_id, from_stream_id, class_teacher_remark, head_teacher_remark) VALUES "
        "(?, ?, ?, ?, ?, ?, ?, ?, ?, (SELECT class_teacher FROM student_remarks WHERE student_id = ?), "
        "(SELECT head_teacher FROM student_remarks WHERE student_id = ?))");
    RecordsFile::connection().execute(
        insert, {promotionId, move.studentId, move.fromClass, move.fromStream, move.toClass, move.toStream,
                 qint64(move.leftSchool ? 1 : 0), move.fromClassId, move.fromStreamId, move.studentId, move.studentId});
}

std::optional<QString> optionalText(const Row& row, const char* key)
{
    // Keeps a null apart from an empty text, because restoreRemarks decides by whether there is a
    // value.
    const QVariant value = row.value(QLatin1String(key));
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return RowRead::text(value, key);
}

}  // namespace

// The class and stream left behind are recorded as the caller filled them in; moveToFormer reads
// them from the pupil's row instead.
void PromotionStore::movePupil(qint64 promotionId, const Move& move)
{
    // Remarks belong to the exam of the class the pupil leaves (one without marks,
    // since a promotion runs only then): none go with the pupil into the new class.
    // The move keeps them for an undo.
    recordMove(promotionId, move);
    RemarkStore::removeOfPupil(move.studentId);
    RecordsFile::connection().execute(QStringLiteral("UPDATE students SET class_name = ?, stream = ? WHERE id = ?"),
                                      {move.toClass, move.toStream, move.studentId});
}

bool PromotionStore::moveToFormer(qint64 promotionId, const Move& given, const QString& leftAt)
{
    const qint64 studentId = given.studentId;
    const auto rows = RecordsFile::connection().query(
        QStringLiteral("SELECT class_name, stream FROM students WHERE id = ?"), {studentId});
    if (rows.empty())
        return false;
    // Works on a copy so that the names come from the row itself. The recorded move then agrees
    // with the row copied into former_students, whatever names the caller passed.
    Move move = given;
    move.fromClass = RowRead::text(rows.front(), "class_name");
    move.fromStream = RowRead::text(rows.front(), "stream");
    move.toClass.clear();
    move.toStream.clear();
    move.leftSchool = true;
    recordMove(promotionId, move);
    // arg() puts the same column list in both places of %1, so each value lands in the column it
    // came from. The two question marks after the second list are left_at and the promotion's id.
    static const QString copy =
        QStringLiteral(
            "INSERT INTO former_students (%1, left_at, promotion_id) SELECT %1, ?, ? FROM students WHERE id = ?")
            .arg(kKeptColumns);
    RecordsFile::connection().execute(copy, {leftAt, promotionId, studentId});
    // A pupil leaves with no current marks (a promotion runs only then); any row left
    // would point at a pupil who is no longer there.
    RecordsFile::connection().execute(QStringLiteral("DELETE FROM student_marks WHERE student_id = ?"), {studentId});
    RemarkStore::removeOfPupil(studentId);
    // Comes after the copy, which selects from this row and would find nothing once it is deleted.
    RecordsFile::connection().execute(QStringLiteral("DELETE FROM students WHERE id = ?"), {studentId});
    return true;
}

std::vector<PromotionStore::Move> PromotionStore::moves(qint64 promotionId)
{
    std::vector<Move> moves;
    const auto rows = RecordsFile::connection().query(
        QStringLiteral("SELECT student_id, from_class, from_stream, to_class, to_stream, left_school, from_class_id, "
                       "from_stream_id, class_teacher_remark, head_teacher_remark FROM promotion_moves "
                       "WHERE promotion_id = ? ORDER BY id"),
        {promotionId});
    moves.reserve(rows.size());
    for (const Row& row : rows) {
        Move move;
        move.studentId = RowRead::integer(row, "student_id", 0);
        move.fromClass = RowRead::text(row, "from_class");
        move.fromStream = RowRead::text(row, "from_stream");
        move.toClass = RowRead::text(row, "to_class");
        move.toStream = RowRead::text(row, "to_stream");
        move.leftSchool = RowRead::integer(row, "left_school", 0) != 0;
        move.fromClassId = RowRead::integer(row, "from_class_id", 0);
        move.fromStreamId = RowRead::integer(row, "from_stream_id", 0);
        // A null stays "none" here, so that a move without remarks can be told from one that has
        // them.
        move.classTeacherRemark = optionalText(row, "class_teacher_remark");
        move.headTeacherRemark = optionalText(row, "head_teacher_remark");
        moves.push_back(std::move(move));
    }
    return moves;
}

// Moves to A, B and A again, then one leaver, give A with 2, B with 1 and a last entry with 1 and
// an empty class. All leavers fall into one group because moveToFormer records an empty to_class
// for them. MIN(id) is the first move of a group, and left_school sorts 0 before 1.
std::vector<PromotionStore::Arrivals> PromotionStore::arrivals(qint64 promotionId)
{
    std::vector<Arrivals> counted;
    const auto rows = RecordsFile::connection().query(
        QStringLiteral("SELECT to_class, left_school, COUNT(*) AS pupils FROM promotion_moves WHERE promotion_id = ? "
                       "GROUP BY left_school, to_class ORDER BY left_school ASC, MIN(id) ASC"),
        {promotionId});
    for (const Row& row : rows) {
        Arrivals arrivals;
        arrivals.toClass = RowRead::text(row, "to_class");
        arrivals.leftSchool = RowRead::integer(row, "left_school", 0) != 0;
        arrivals.pupils = int(RowRead::integer(row, "pupils", 0));
        counted.push_back(std::move(arrivals));
    }
    return counted;
}

// student_remarks has one row per pupil, which the ON CONFLICT in restoreRemarks relies on, so
// counting rows counts pupils. Rows with both texts NULL are left out, as an undo may replace
// them.
int PromotionStore::pupilsWithRemarksSince(qint64 promotionId)
{
    return int(RecordsFile::connection()
                   .scalar(QStringLiteral("SELECT COUNT(*) FROM student_remarks WHERE (class_teacher IS NOT NULL OR "
                                          "head_teacher IS NOT NULL) AND student_id IN (SELECT student_id FROM "
                                          "promotion_moves WHERE promotion_id = ?)"),
                           {promotionId})
                   .toLongLong());
}

// Sets the same two columns as movePupil; the remarks come back separately through restoreRemarks.
void PromotionStore::restoreClass(qint64 studentId, const QString& className, const QString& stream)
{
    RecordsFile::connection().execute(QStringLiteral("UPDATE students SET class_name = ?, stream = ? WHERE id = ?"),
                                      {className, stream, studentId});
}

// The id is among the copied columns, so the pupil returns under the id that the recorded moves
// refer to. left_at and promotion_id are not, and are dropped.
bool PromotionStore::restoreFormer(qint64 promotionId, qint64 studentId)
{
    static const QString copy =
        QStringLiteral("INSERT INTO students (%1) SELECT %1 FROM former_students WHERE id = ? AND promotion_id = ?")
            .arg(kKeptColumns);
    // No row copied means that the id is unknown or belongs to another promotion; stopping here
    // keeps the delete below from running.
    if (RecordsFile::connection().execute(copy, {studentId, promotionId}) == 0)
        return false;
    RecordsFile::connection().execute(QStringLiteral("DELETE FROM former_students WHERE id = ?"), {studentId});
    return true;
}

void PromotionStore::restoreRemarks(const Move& move)
{
    // One kept remark is enough to write the row, and on a conflict both columns are overwritten,
    // not just that one.
    if (!move.classTeacherRemark && !move.headTeacherRemark)
        return;
    // An undo runs only while no such pupil has a remark with a text; a row without
    // one means the same as none and is replaced.
    RecordsFile::connection().execute(
        QStringLiteral("INSERT INTO student_remarks (student_id, class_teacher, head_teacher) VALUES (?, ?, ?) "
                       "ON CONFLICT (student_id) DO UPDATE SET class_teacher = excluded.class_teacher, "
                       "head_teacher = excluded.head_teacher"),
        {move.studentId, textOrNull(move.classTeacherRemark), textOrNull(move.headTeacherRemark)});
}

// Former pupils can share a number, so the id settles their order and keeps the list the same on
// each read.
std::vector<FormerStudent> PromotionStore::formerStudents()
{
    return RowRecords::all<FormerStudent>(RecordsFile::connection().query(
        QStringLiteral("SELECT %1, left_at, promotion_id FROM former_students ORDER BY no ASC, id ASC")
            .arg(kKeptColumns)));
}

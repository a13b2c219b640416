#pragma once

#include <QColor>
#include <QFrame>

class QLabel;

// One grade band of the dashboard, stacked and centred: the letter in a circle tinted
// with the colour (15% opacity), the count large in the colour, the share of all
// registered pupils as a whole percentage with "%" (halves rounded up; "0%" when
// none are registered), and the band label small in grey.
// The accessible name is "Grade " + letter; the description "<count>, <percent>%".
class GradeCard : public QFrame {
    Q_OBJECT
public:
    GradeCard(const QString& letter, const QString& band, int count, int registered, const QColor& color,
              QWidget* parent = nullptr);
    void setFigures(int count, int registered);
    QString letter() const { return m_letter; }
    QString countText() const;
    QString percentText() const;

private:
    QString m_letter;
    QLabel* m_count;
    QLabel* m_percent;
};

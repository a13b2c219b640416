#pragma once

#include <QtGlobal>

// The order of the school's classes (order_index, then id where two share a number):
// the order every list of classes shows and the order a promotion moves the classes
// up in, each into the next. Set on the Classes tab with "Move Up" and "Move Down".
class ClassOrder {
public:
    // Moves the class one place up (step -1) or down (step +1) in class order and gives
    // every class its place counted from 1 as order_index, all in one transaction, so a
    // failure part-way leaves every stored number as it was (and two classes that
    // shared a number, as after a delete, get their own). Only order_index is written.
    // Nothing is written, and false returned, for a class at the end it would move past,
    // a step other than -1 or +1, or a class no longer stored. Throws DatabaseError.
    static bool moveOnePlace(qint64 classId, int step);
};

#pragma once

class SqliteConnection;

// Brings a database file to schema version 5 and seeds the default school.
// Version 0 (a new file) runs every creation step and the seed; versions 1 to 4
// run the steps they lack; a version above 5 runs nothing. Every step checks for
// what it adds, so it leaves a file that already has it unchanged. All of it runs
// in one exclusive transaction with the version stamp: a failure rolls back to the
// file's old version and layout and rethrows. Every open of a file at version 5 or
// below also makes sure the lookup indexes on student_marks(student_id),
// student_marks(subject_id) and students(class_name) exist; they hold no data.
namespace DatabaseSchema {
void migrate(SqliteConnection& db);
int currentVersion();
// Every table, column and index of the current version in a new, empty file, with
// no row seeded, stamped with the current version (a restore fills the tables).
void createEmpty(SqliteConnection& db);
// The default profile when the profile table is empty, and the default class with
// its streams and subjects when the classes table is empty (what a file from
// version 1, which had neither table, gets on its upgrade).
void seedMissingDefaults(SqliteConnection& db);
}

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CloseExamDialog</name>
    <message numerus="yes">
        <source>%1: %n of %2 have no marks; the closed exam keeps the pupils with marks.</source>
        <translation>
            <numerusform>%1: %n of %2 has no marks; the closed exam keeps the pupils with marks.</numerusform>
            <numerusform>%1: %n of %2 have no marks; the closed exam keeps the pupils with marks.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pupil(s)</source>
        <translation>
            <numerusform>%n pupil</numerusform>
            <numerusform>%n pupils</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every class: %n of %1 have no marks. Classes with no marks at all are left open.</source>
        <translation>
            <numerusform>Every class: %n of %1 has no marks. Classes with no marks at all are left open.</numerusform>
            <numerusform>Every class: %n of %1 have no marks. Classes with no marks at all are left open.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The exams of %n class(es) were closed</source>
        <translation>
            <numerusform>The exams of %n class was closed</numerusform>
            <numerusform>The exams of %n classes were closed</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CountText</name>
    <message numerus="yes">
        <source>%n pupil(s)</source>
        <translation>
            <numerusform>%n pupil</numerusform>
            <numerusform>%n pupils</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n class(es)</source>
        <translation>
            <numerusform>%n class</numerusform>
            <numerusform>%n classes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DashboardScreen</name>
    <message numerus="yes">
        <source>%n mark(s) still missing in the current exams</source>
        <translation>
            <numerusform>%n mark still missing in the current exams</numerusform>
            <numerusform>%n marks still missing in the current exams</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FormerPupilsDialog</name>
    <message numerus="yes">
        <source>%1 of %n former pupil(s)</source>
        <translation>
            <numerusform>%1 of %n former pupil</numerusform>
            <numerusform>%1 of %n former pupils</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportCheckDialog</name>
    <message numerus="yes">
        <source>All %n row(s) are good.</source>
        <translation>
            <numerusform>All %n row are good.</numerusform>
            <numerusform>All %n rows are good.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n row(s) are good; rows with problems are shown in red and are not imported.</source>
        <translation>
            <numerusform>%1 of %n row are good; rows with problems are shown in red and are not imported.</numerusform>
            <numerusform>%1 of %n rows are good; rows with problems are shown in red and are not imported.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MarksEntryScreen</name>
    <message numerus="yes">
        <source>Import marks of %n pupil(s)</source>
        <translation>
            <numerusform>Import marks of %n pupil</numerusform>
            <numerusform>Import marks of %n pupils</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MarksGrid</name>
    <message numerus="yes">
        <source>Pasted %1; %n cell(s) fell outside the grid and were left out</source>
        <translation>
            <numerusform>Pasted %1; %n cell fell outside the grid and was left out</numerusform>
            <numerusform>Pasted %1; %n cells fell outside the grid and were left out</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mark(s)</source>
        <translation>
            <numerusform>%n mark</numerusform>
            <numerusform>%n marks</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RegistrationScreen</name>
    <message numerus="yes">
        <source>Import %n pupil(s)</source>
        <translation>
            <numerusform>Import %n pupil</numerusform>
            <numerusform>Import %n pupils</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pupil(s) imported</source>
        <translation>
            <numerusform>%n pupil imported</numerusform>
            <numerusform>%n pupils imported</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReopenExamDialog</name>
    <message numerus="yes">
        <source>Every class closed with it (%n class(es))</source>
        <translation>
            <numerusform>Every class closed with it (%n class)</numerusform>
            <numerusform>Every class closed with it (%n classes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n more class(es)</source>
        <translation>
            <numerusform>%n more class</numerusform>
            <numerusform>%n more classes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> %n pupil(s) have no marks in it (none when it closed, or joined the class since).</source>
        <translation>
            <numerusform> %n pupil has no marks in it (none when it closed, or joined the class since).</numerusform>
            <numerusform> %n pupils have no marks in it (none when it closed, or joined the class since).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReportScreen</name>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TrendChart</name>
    <message numerus="yes">
        <source>%1 over %n exam(s): </source>
        <translation>
            <numerusform>%1 over %n exam: </numerusform>
            <numerusform>%1 over %n exams: </numerusform>
        </translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sw_TZ">
<context>
    <name>AboutDialog</name>
    <message>
        <source>KALVO developers</source>
        <translation>Watengenezaji wa KALVO</translation>
    </message>
    <message>
        <source>About KALVO</source>
        <translation>Kuhusu KALVO</translation>
    </message>
    <message>
        <source>KALVO logo</source>
        <translation>Nembo ya KALVO</translation>
    </message>
    <message>
        <source>Examination Records System</source>
        <translation>Mfumo wa Kumbukumbu za Mitihani</translation>
    </message>
    <message>
        <source>Records folder:</source>
        <translation>Folda ya kumbukumbu:</translation>
    </message>
    <message>
        <source>Records file:</source>
        <translation>Faili la kumbukumbu:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Sawa</translation>
    </message>
    <message>
        <source>Developer:</source>
        <translation>Mtengenezaji:</translation>
    </message>
    <message>
        <source>Contact:</source>
        <translation>Mawasiliano:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>Barua pepe:</translation>
    </message>
</context>
<context>
    <name>AnalysisCharts</name>
    <message>
        <source>No subjects to show.</source>
        <translation>Hakuna masomo ya kuonyesha.</translation>
    </message>
    <message>
        <source>%1 no marks</source>
        <translation>%1 bila alama</translation>
    </message>
    <message>
        <source>Subject means: </source>
        <translation>Wastani wa masomo: </translation>
    </message>
    <message>
        <source>Grades in each subject: </source>
        <translation>Madaraja katika kila somo: </translation>
    </message>
</context>
<context>
    <name>AnalysisScreen</name>
    <message>
        <source>Excel workbook (*.xlsx)</source>
        <translation>Kitabu cha Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Exam analysis</source>
        <translation>Uchambuzi wa mtihani</translation>
    </message>
    <message>
        <source>The classes could not be read</source>
        <translation>Madarasa hayakuweza kusomwa</translation>
    </message>
    <message>
        <source>Whole School</source>
        <translation>Shule Nzima</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Darasa</translation>
    </message>
    <message>
        <source>Exam</source>
        <translation>Mtihani</translation>
    </message>
    <message>
        <source>Save PDF…</source>
        <translation>Hifadhi PDF…</translation>
    </message>
    <message>
        <source>Save the exam analysis as a PDF document</source>
        <translation>Hifadhi uchambuzi wa mtihani kama hati ya PDF</translation>
    </message>
    <message>
        <source>Save Spreadsheet…</source>
        <translation>Hifadhi Jedwali…</translation>
    </message>
    <message>
        <source>Save the tables as an .xlsx workbook, one sheet a table</source>
        <translation>Hifadhi majedwali kama kitabu cha .xlsx, karatasi moja kwa kila jedwali</translation>
    </message>
    <message>
        <source>Current exams</source>
        <translation>Mitihani ya sasa</translation>
    </message>
    <message>
        <source>Current exam</source>
        <translation>Mtihani wa sasa</translation>
    </message>
    <message>
        <source>The exams could not be read</source>
        <translation>Mitihani haikuweza kusomwa</translation>
    </message>
    <message>
        <source>The exam could not be read</source>
        <translation>Mtihani haukuweza kusomwa</translation>
    </message>
    <message>
        <source>Nothing to analyse yet</source>
        <translation>Bado hakuna cha kuchambua</translation>
    </message>
    <message>
        <source>Missing marks</source>
        <translation>Alama zinazokosekana</translation>
    </message>
    <message>
        <source>Exam analysis saved</source>
        <translation>Uchambuzi wa mtihani umehifadhiwa</translation>
    </message>
    <message>
        <source>Choose a file name ending in .xlsx</source>
        <translation>Chagua jina la faili linaloishia na .xlsx</translation>
    </message>
    <message>
        <source>
Compared with: %1</source>
        <translation>
Ukilinganisha na: %1</translation>
    </message>
    <message>
        <source>Could not save the file: %1</source>
        <translation>Faili halikuweza kuhifadhiwa: %1</translation>
    </message>
    <message>
        <source>The exam analysis could not be built: %1</source>
        <translation>Uchambuzi wa mtihani haukuweza kutengenezwa: %1</translation>
    </message>
    <message>
        <source>Year result: %1</source>
        <translation>Matokeo ya mwaka: %1</translation>
    </message>
    <message>
        <source>Term result: %1 - %2</source>
        <translation>Matokeo ya muhula: %1 - %2</translation>
    </message>
</context>
<context>
    <name>AnalysisTables</name>
    <message>
        <source>Subjects</source>
        <translation>Masomo</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Nafasi</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Somo</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Wastani</translation>
    </message>
    <message>
        <source>Grade</source>
        <translation>Daraja</translation>
    </message>
    <message>
        <source>ABS</source>
        <translation>ABS</translation>
    </message>
    <message>
        <source>No mark</source>
        <translation>Bila alama</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Bora</translation>
    </message>
    <message>
        <source>Best by</source>
        <translation>Bora ni</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Badilisha</translation>
    </message>
    <message>
        <source>No subjects.</source>
        <translation>Hakuna masomo.</translation>
    </message>
    <message>
        <source>Pupils</source>
        <translation>Wanafunzi</translation>
    </message>
    <message>
        <source>With marks</source>
        <translation>Wenye alama</translation>
    </message>
    <message>
        <source>Mean average</source>
        <translation>Wastani wa jumla</translation>
    </message>
    <message>
        <source>No marks</source>
        <translation>Bila alama</translation>
    </message>
    <message>
        <source>Overall</source>
        <translation>Jumla kuu</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Darasa</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Mkondo</translation>
    </message>
    <message>
        <source>No pupils.</source>
        <translation>Hakuna wanafunzi.</translation>
    </message>
    <message>
        <source>Subject means by class</source>
        <translation>Wastani wa masomo kwa darasa</translation>
    </message>
    <message>
        <source>Subject means by stream</source>
        <translation>Wastani wa masomo kwa mkondo</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Na.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Jina</translation>
    </message>
    <message>
        <source>Top ten</source>
        <translation>Kumi bora</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Wastani</translation>
    </message>
    <message>
        <source>No pupil has marks yet.</source>
        <translation>Bado hakuna mwanafunzi mwenye alama.</translation>
    </message>
    <message>
        <source>Most improved</source>
        <translation>Walioboresha zaidi</translation>
    </message>
    <message>
        <source>Dropped most</source>
        <translation>Walioshuka zaidi</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Awali</translation>
    </message>
    <message>
        <source>No earlier exam to compare with.</source>
        <translation>Hakuna mtihani wa awali wa kulinganisha.</translation>
    </message>
    <message>
        <source>No pupil who sat both exams improved.</source>
        <translation>Hakuna mwanafunzi aliyefanya mitihani yote miwili aliyeboresha.</translation>
    </message>
    <message>
        <source>No pupil who sat both exams dropped.</source>
        <translation>Hakuna mwanafunzi aliyefanya mitihani yote miwili aliyeshuka.</translation>
    </message>
    <message>
        <source>Missing marks</source>
        <translation>Alama zinazokosekana</translation>
    </message>
    <message>
        <source>No marks are missing.</source>
        <translation>Hakuna alama zinazokosekana.</translation>
    </message>
    <message>
        <source>Classes</source>
        <translation>Madarasa</translation>
    </message>
    <message>
        <source>Streams</source>
        <translation>Mikondo</translation>
    </message>
</context>
<context>
    <name>BackupBar</name>
    <message>
        <source>Backup</source>
        <translation>Nakala ya akiba</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Rejesha</translation>
    </message>
    <message>
        <source>Save Backup As…</source>
        <translation>Hifadhi Nakala Kama…</translation>
    </message>
    <message>
        <source>Back Up Now</source>
        <translation>Weka Akiba Sasa</translation>
    </message>
    <message>
        <source>This will replace all current data. Continue?</source>
        <translation>Hii itabadilisha data zote za sasa. Uendelee?</translation>
    </message>
    <message>
        <source>Restored successfully</source>
        <translation>Imerejeshwa kikamilifu</translation>
    </message>
    <message>
        <source>Restore failed
</source>
        <translation>Kurejesha kumeshindikana
</translation>
    </message>
    <message>
        <source>Backing up...</source>
        <translation>Inaweka akiba...</translation>
    </message>
</context>
<context>
    <name>BackupControls</name>
    <message>
        <source>Last backup: Never</source>
        <translation>Akiba ya mwisho: Bado</translation>
    </message>
    <message>
        <source>The backup settings could not be read</source>
        <translation>Mipangilio ya akiba haikuweza kusomwa</translation>
    </message>
    <message>
        <source>Restore Backup</source>
        <translation>Rejesha Nakala ya Akiba</translation>
    </message>
    <message>
        <source>KALVO backup (*.db)</source>
        <translation>Nakala ya akiba ya KALVO (*.db)</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Rejesha</translation>
    </message>
    <message>
        <source>Save Backup As</source>
        <translation>Hifadhi Nakala Kama</translation>
    </message>
    <message>
        <source>The backup was not saved
</source>
        <translation>Nakala ya akiba haikuhifadhiwa
</translation>
    </message>
    <message>
        <source>Backup failed
</source>
        <translation>Kuweka akiba kumeshindikana
</translation>
    </message>
    <message>
        <source>The backup was saved as:
%1

A checked copy is also kept in the backups folder:
%2</source>
        <translation>Nakala ya akiba imehifadhiwa kama:
%1

Nakala iliyokaguliwa pia imewekwa kwenye folda ya akiba:
%2</translation>
    </message>
    <message>
        <source>The backup could not be saved as %1: %2.

A checked copy is kept in the backups folder:
%3</source>
        <translation>Nakala ya akiba haikuweza kuhifadhiwa kama %1: %2.

Nakala iliyokaguliwa imewekwa kwenye folda ya akiba:
%3</translation>
    </message>
    <message>
        <source>A checked copy of the records was saved in the backups folder</source>
        <translation>Nakala iliyokaguliwa ya kumbukumbu imehifadhiwa kwenye folda ya akiba</translation>
    </message>
    <message>
        <source> and e-mailed to %1:
%2</source>
        <translation> na kutumwa kwa barua pepe kwa %1:
%2</translation>
    </message>
    <message>
        <source>:
%1

It could not be e-mailed: %2. Check the e-mail settings in Setup → Backup &amp; Email.</source>
        <translation>:
%1

Haikuweza kutumwa kwa barua pepe: %2. Kagua mipangilio ya barua pepe katika Mipangilio → Akiba na Barua Pepe.</translation>
    </message>
    <message>
        <source>:
%1

E-mail is not set up, so this copy stays on this computer. Keep another copy away from it too: Save Backup As… writes one onto a USB stick, and Setup → Backup &amp; Email sends one by e-mail.</source>
        <translation>:
%1

Barua pepe haijawekwa, kwa hiyo nakala hii inabaki kwenye kompyuta hii. Weka nakala nyingine mbali nayo pia: Hifadhi Nakala Kama… huandika moja kwenye flash ya USB, na Mipangilio → Akiba na Barua Pepe hutuma moja kwa barua pepe.</translation>
    </message>
    <message>
        <source>Backup Saved</source>
        <translation>Nakala ya Akiba Imehifadhiwa</translation>
    </message>
    <message>
        <source>Backup Kept in the Backups Folder</source>
        <translation>Nakala Imewekwa Kwenye Folda ya Akiba</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Fungua Folda</translation>
    </message>
    <message>
        <source>Last backup: %1</source>
        <translation>Akiba ya mwisho: %1</translation>
    </message>
</context>
<context>
    <name>BackupFile</name>
    <message>
        <source>This file is not a KALVO backup: </source>
        <translation>Faili hili si nakala ya akiba ya KALVO: </translation>
    </message>
    <message>
        <source>This backup file holds a value KALVO never writes: the &quot;%1&quot; row with id %2 has %3. It may have been changed by another program; choose another backup.</source>
        <translation>Faili hili la akiba lina thamani ambayo KALVO haiandiki kamwe: safu ya &quot;%1&quot; yenye kitambulisho %2 ina %3. Huenda limebadilishwa na programu nyingine; chagua nakala nyingine ya akiba.</translation>
    </message>
    <message>
        <source>This backup file holds a value KALVO never writes: the &quot;%1&quot; row with id %2 has the remark %3 of %4 characters, and KALVO keeps remarks of at most %5. It may have been changed by another program; choose another backup.</source>
        <translation>Faili hili la akiba lina thamani ambayo KALVO haiandiki kamwe: safu ya &quot;%1&quot; yenye kitambulisho %2 ina maoni %3 ya herufi %4, na KALVO huhifadhi maoni ya herufi zisizozidi %5. Huenda limebadilishwa na programu nyingine; chagua nakala nyingine ya akiba.</translation>
    </message>
    <message>
        <source>This backup file is damaged: SQLite&apos;s check of its pages fails.</source>
        <translation>Faili hili la akiba limeharibika: ukaguzi wa SQLite wa kurasa zake umeshindwa.</translation>
    </message>
    <message>
        <source>it contains a %1.</source>
        <translation>lina %1.</translation>
    </message>
    <message>
        <source>it carries no KALVO version number.</source>
        <translation>halina namba ya toleo la KALVO.</translation>
    </message>
    <message>
        <source>This backup was made by a newer version of KALVO (records version %1); this version can restore records versions 1 to %2 only.</source>
        <translation>Nakala hii ya akiba ilitengenezwa na toleo jipya zaidi la KALVO (toleo la kumbukumbu %1); toleo hili linaweza kurejesha matoleo ya kumbukumbu 1 hadi %2 pekee.</translation>
    </message>
    <message>
        <source>it has no &quot;%1&quot; table.</source>
        <translation>halina jedwali la &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>its &quot;%1&quot; table is not a plain table.</source>
        <translation>jedwali lake la &quot;%1&quot; si jedwali la kawaida.</translation>
    </message>
    <message>
        <source>its &quot;%1&quot; table has no &quot;%2&quot; column.</source>
        <translation>jedwali lake la &quot;%1&quot; halina safuwima ya &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>This backup file holds records that contradict each other: %1. It may have been changed by another program; choose another backup.</source>
        <translation>Faili hili la akiba lina kumbukumbu zinazopingana: %1. Huenda limebadilishwa na programu nyingine; chagua nakala nyingine ya akiba.</translation>
    </message>
    <message>
        <source>This backup file is damaged: %1.</source>
        <translation>Faili hili la akiba limeharibika: %1.</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>folda</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>bomba lenye jina</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>kifaa</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>soketi</translation>
    </message>
    <message>
        <source>not an ordinary file</source>
        <translation>si faili la kawaida</translation>
    </message>
    <message>
        <source>The file %1 does not exist.</source>
        <translation>Faili %1 halipo.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <translation>Faili %1 haliwezi kusomwa: %2.</translation>
    </message>
    <message>
        <source>%1 is %2, not a backup file. Choose the backup file itself (a .db file).</source>
        <translation>%1 ni %2, si faili la akiba. Chagua faili la akiba lenyewe (faili la .db).</translation>
    </message>
    <message>
        <source>it is empty.</source>
        <translation>ni tupu.</translation>
    </message>
    <message>
        <source>it is not an SQLite database file.</source>
        <translation>si faili la hifadhidata ya SQLite.</translation>
    </message>
    <message>
        <source>it is written with a write-ahead log, which KALVO never uses.</source>
        <translation>limeandikwa kwa kumbukumbu ya write-ahead, ambayo KALVO haitumii kamwe.</translation>
    </message>
    <message>
        <source>This backup file is damaged: its header is not valid.</source>
        <translation>Faili hili la akiba limeharibika: kichwa chake si sahihi.</translation>
    </message>
    <message>
        <source>This backup file is incomplete: it was cut short, perhaps while it was being copied or downloaded.</source>
        <translation>Faili hili la akiba halijakamilika: lilikatika, labda wakati lilipokuwa likinakiliwa au kupakuliwa.</translation>
    </message>
    <message>
        <source>This backup file cannot be opened: %1.</source>
        <translation>Faili hili la akiba haliwezi kufunguliwa: %1.</translation>
    </message>
    <message>
        <source>its &quot;%1&quot; records do not fit this program&apos;s tables (%2).</source>
        <translation>kumbukumbu zake za &quot;%1&quot; haziendani na majedwali ya programu hii (%2).</translation>
    </message>
    <message>
        <source>The restored records could not be written: %1.</source>
        <translation>Kumbukumbu zilizorejeshwa hazikuweza kuandikwa: %1.</translation>
    </message>
</context>
<context>
    <name>BackupRun</name>
    <message>
        <source>cannot read %1: %2</source>
        <translation>haiwezi kusoma %1: %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>haiwezi kuandika %1: %2</translation>
    </message>
    <message>
        <source>The copy of the records would not restore, so it was not kept: </source>
        <translation>Nakala ya kumbukumbu isingeweza kurejeshwa, kwa hiyo haikuhifadhiwa: </translation>
    </message>
    <message>
        <source>No file was named.</source>
        <translation>Hakuna faili lililotajwa.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Folda %1 haipo.</translation>
    </message>
    <message>
        <source>%1 is the records file KALVO is using. Choose another name or folder for the backup.</source>
        <translation>%1 ni faili la kumbukumbu ambalo KALVO inalitumia. Chagua jina jingine au folda nyingine kwa nakala ya akiba.</translation>
    </message>
    <message>
        <source>%1 is a folder. Choose a file name for the backup.</source>
        <translation>%1 ni folda. Chagua jina la faili kwa nakala ya akiba.</translation>
    </message>
    <message>
        <source>%1 is not a file. Choose a file name for the backup.</source>
        <translation>%1 si faili. Chagua jina la faili kwa nakala ya akiba.</translation>
    </message>
</context>
<context>
    <name>BackupService</name>
    <message>
        <source>The disk is full</source>
        <translation>Diski imejaa</translation>
    </message>
    <message>
        <source>The backup copy could not be made (%1)</source>
        <translation>Nakala ya akiba haikuweza kutengenezwa (%1)</translation>
    </message>
    <message>
        <source>The records folder cannot be written: %1 is on a disk that cannot be written to. Restore into records kept on a disk that can be written to.</source>
        <translation>Folda ya kumbukumbu haiwezi kuandikwa: %1 iko kwenye diski isiyoweza kuandikwa. Rejesha kwenye kumbukumbu zilizo kwenye diski inayoweza kuandikwa.</translation>
    </message>
    <message>
        <source>The records folder cannot be written: you are not allowed to change %1 (%2). Restore as the user who runs KALVO, or ask whoever looks after this computer to let you change that folder.</source>
        <translation>Folda ya kumbukumbu haiwezi kuandikwa: huruhusiwi kubadilisha %1 (%2). Rejesha ukiwa mtumiaji anayeendesha KALVO, au muombe anayesimamia kompyuta hii akuruhusu kubadilisha folda hiyo.</translation>
    </message>
    <message>
        <source>cannot move the journal %1 away: %2</source>
        <translation>haiwezi kuhamisha jarida %1: %2</translation>
    </message>
    <message>
        <source>cannot remove %1</source>
        <translation>haiwezi kuondoa %1</translation>
    </message>
    <message>
        <source>The records folder %1 does not exist. A restore replaces the records in an existing records folder and never makes a new one: check the folder (a mistyped name?), or start KALVO once so that it makes its records folder, then restore.</source>
        <translation>Folda ya kumbukumbu %1 haipo. Kurejesha hubadilisha kumbukumbu katika folda iliyopo na hakutengenezi mpya kamwe: kagua folda (jina limekosewa?), au anzisha KALVO mara moja ili itengeneze folda yake ya kumbukumbu, kisha urejeshe.</translation>
    </message>
    <message>
        <source>The records folder cannot be written: %1.</source>
        <translation>Folda ya kumbukumbu haiwezi kuandikwa: %1.</translation>
    </message>
    <message>
        <source>The records file could not be replaced: %1.</source>
        <translation>Faili la kumbukumbu halikuweza kubadilishwa: %1.</translation>
    </message>
    <message>
        <source>The restored records file cannot be used (%1), and the records as they were could not be put back (%2); they are kept in %3.</source>
        <translation>Faili la kumbukumbu lililorejeshwa haliwezi kutumika (%1), na kumbukumbu za awali hazikuweza kurudishwa (%2); zimehifadhiwa katika %3.</translation>
    </message>
    <message>
        <source>The restored records file cannot be used: %1. The records are as they were before the restore.</source>
        <translation>Faili la kumbukumbu lililorejeshwa haliwezi kutumika: %1. Kumbukumbu ziko kama zilivyokuwa kabla ya kurejesha.</translation>
    </message>
</context>
<context>
    <name>BackupTab</name>
    <message>
        <source>Backup page</source>
        <translation>Ukurasa wa akiba</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Fungua Folda</translation>
    </message>
    <message>
        <source>Back Up</source>
        <translation>Weka Akiba</translation>
    </message>
    <message>
        <source>Back Up Now</source>
        <translation>Weka Akiba Sasa</translation>
    </message>
    <message>
        <source>Save Backup As…</source>
        <translation>Hifadhi Nakala Kama…</translation>
    </message>
    <message>
        <source>Back Up Now saves a checked copy of the records in the backups folder and e-mails it when e-mail is set up below. KALVO also makes one by itself each day at the first start or login, and keeps the last %1. Save Backup As… saves a copy where you choose, such as a USB stick: keep one away from this computer.</source>
        <translation>Weka Akiba Sasa huhifadhi nakala iliyokaguliwa ya kumbukumbu kwenye folda ya akiba na kuituma kwa barua pepe ikiwa barua pepe imewekwa hapa chini. KALVO pia hutengeneza moja yenyewe kila siku inapoanzishwa au kuingia mara ya kwanza, na huhifadhi %1 za mwisho. Hifadhi Nakala Kama… huhifadhi nakala mahali unapochagua, kama flash ya USB: weka moja mbali na kompyuta hii.</translation>
    </message>
    <message>
        <source>Email Backups</source>
        <translation>Akiba kwa Barua Pepe</translation>
    </message>
    <message>
        <source>Restore from Backup</source>
        <translation>Rejesha kutoka Akiba</translation>
    </message>
    <message>
        <source>Restore from File</source>
        <translation>Rejesha kutoka Faili</translation>
    </message>
    <message>
        <source>To restore: choose a backup from the backups folder or a USB stick, or download the .db attachment from your email, then use this button to select and restore it.</source>
        <translation>Kurejesha: chagua nakala ya akiba kutoka folda ya akiba au flash ya USB, au pakua kiambatisho cha .db kutoka barua pepe yako, kisha tumia kitufe hiki kuichagua na kuirejesha.</translation>
    </message>
    <message>
        <source>✔</source>
        <translation>✔</translation>
    </message>
    <message>
        <source>⚠</source>
        <translation>⚠</translation>
    </message>
    <message>
        <source>Configured</source>
        <translation>Imewekwa</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Tahadhari</translation>
    </message>
    <message>
        <source>Email configured</source>
        <translation>Barua pepe imewekwa</translation>
    </message>
    <message>
        <source>Email not configured</source>
        <translation>Barua pepe haijawekwa</translation>
    </message>
    <message>
        <source>Backups stay on this computer until the e-mail settings below are filled in and saved.</source>
        <translation>Nakala za akiba zinabaki kwenye kompyuta hii hadi mipangilio ya barua pepe hapa chini ijazwe na kuhifadhiwa.</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Haijawekwa</translation>
    </message>
    <message>
        <source>Backing up...</source>
        <translation>Inaweka akiba...</translation>
    </message>
    <message>
        <source>Backup saved as %1 and e-mailed</source>
        <translation>Nakala imehifadhiwa kama %1 na kutumwa kwa barua pepe</translation>
    </message>
    <message>
        <source>Backup saved as %1, but not e-mailed: %2</source>
        <translation>Nakala imehifadhiwa kama %1, lakini haikutumwa kwa barua pepe: %2</translation>
    </message>
    <message>
        <source>Backup saved as %1 (e-mail is not set up)</source>
        <translation>Nakala imehifadhiwa kama %1 (barua pepe haijawekwa)</translation>
    </message>
    <message>
        <source>This will replace all current data with the backup. Continue?</source>
        <translation>Hii itabadilisha data zote za sasa kwa nakala ya akiba. Uendelee?</translation>
    </message>
    <message>
        <source>Backup restored successfully</source>
        <translation>Nakala ya akiba imerejeshwa kikamilifu</translation>
    </message>
    <message>
        <source>Restore failed
</source>
        <translation>Kurejesha kumeshindikana
</translation>
    </message>
    <message>
        <source>Backups folder: %1</source>
        <translation>Folda ya akiba: %1</translation>
    </message>
    <message>
        <source>Backup email: %1</source>
        <translation>Barua pepe ya akiba: %1</translation>
    </message>
    <message>
        <source>Backup failed: %1</source>
        <translation>Kuweka akiba kumeshindikana: %1</translation>
    </message>
    <message>
        <source>Backup saved as %1</source>
        <translation>Nakala imehifadhiwa kama %1</translation>
    </message>
    <message>
        <source>Not saved there: %1. Kept in the backups folder as %2</source>
        <translation>Haikuhifadhiwa hapo: %1. Imewekwa kwenye folda ya akiba kama %2</translation>
    </message>
    <message>
        <source>The backups folder could not be found: %1</source>
        <translation>Folda ya nakala za akiba haikupatikana: %1</translation>
    </message>
</context>
<context>
    <name>BusyButton</name>
    <message>
        <source>Sending...</source>
        <translation>Inatuma...</translation>
    </message>
</context>
<context>
    <name>BusyIndicator</name>
    <message>
        <source>Loading</source>
        <translation>Inapakia</translation>
    </message>
</context>
<context>
    <name>CardPreview</name>
    <message>
        <source>Pupils with marks</source>
        <translation>Wanafunzi wenye alama</translation>
    </message>
    <message>
        <source>Report card preview</source>
        <translation>Onyesho la ripoti ya mwanafunzi</translation>
    </message>
    <message>
        <source>No pupil of this class has marks yet, so there is no report card to show.</source>
        <translation>Bado hakuna mwanafunzi wa darasa hili mwenye alama, kwa hiyo hakuna ripoti ya kuonyesha.</translation>
    </message>
    <message>
        <source>The report card could not be drawn: %1.</source>
        <translation>Ripoti haikuweza kuchorwa: %1.</translation>
    </message>
</context>
<context>
    <name>ChangePasswordDialog</name>
    <message>
        <source>Change App Password</source>
        <translation>Badilisha Nenosiri la Programu</translation>
    </message>
    <message>
        <source>Current Password</source>
        <translation>Nenosiri la Sasa</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>Nenosiri Jipya</translation>
    </message>
    <message>
        <source>Confirm New Password</source>
        <translation>Thibitisha Nenosiri Jipya</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Ghairi</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Badilisha</translation>
    </message>
    <message>
        <source>The password was not changed</source>
        <translation>Nenosiri halikubadilishwa</translation>
    </message>
    <message>
        <source>App password changed</source>
        <translation>Nenosiri la programu limebadilishwa</translation>
    </message>
</context>
<context>
    <name>ChartView</name>
    <message>
        <source>Subject means</source>
        <translation>Wastani wa masomo</translation>
    </message>
    <message>
        <source>Grades in each subject</source>
        <translation>Madaraja katika kila somo</translation>
    </message>
    <message>
        <source>School mean over recent exams</source>
        <translation>Wastani wa shule katika mitihani ya karibuni</translation>
    </message>
    <message>
        <source>Class mean over recent exams</source>
        <translation>Wastani wa darasa katika mitihani ya karibuni</translation>
    </message>
    <message>
        <source>Average over time</source>
        <translation>Wastani kwa muda</translation>
    </message>
</context>
<context>
    <name>ClassDialog</name>
    <message>
        <source>Add Class</source>
        <translation>Ongeza Darasa</translation>
    </message>
    <message>
        <source>Edit Class</source>
        <translation>Hariri Darasa</translation>
    </message>
    <message>
        <source>Class Name</source>
        <translation>Jina la Darasa</translation>
    </message>
    <message>
        <source>Exam Title (Midterm, Terminal, Annual...)</source>
        <translation>Jina la Mtihani (Katikati ya Muhula, Muhula, Mwaka...)</translation>
    </message>
    <message>
        <source>TERMINAL EXAMINATION</source>
        <translation>MTIHANI WA MUHULA</translation>
    </message>
    <message>
        <source>Exam Year</source>
        <translation>Mwaka wa Mtihani</translation>
    </message>
    <message>
        <source>Term</source>
        <translation>Muhula</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Hakuna</translation>
    </message>
    <message>
        <source>Closing Date</source>
        <translation>Tarehe ya Kufunga</translation>
    </message>
    <message>
        <source>Next Term Opens</source>
        <translation>Muhula Ujao Unafunguliwa</translation>
    </message>
</context>
<context>
    <name>ClassPicker</name>
    <message>
        <source>Create a class first</source>
        <translation>Unda darasa kwanza</translation>
    </message>
    <message>
        <source>Streams for </source>
        <translation>Mikondo ya </translation>
    </message>
    <message>
        <source>Subjects for </source>
        <translation>Masomo ya </translation>
    </message>
    <message>
        <source>Add Stream</source>
        <translation>Ongeza Mkondo</translation>
    </message>
    <message>
        <source>Add Subject</source>
        <translation>Ongeza Somo</translation>
    </message>
</context>
<context>
    <name>ClassSheet</name>
    <message>
        <source>No. %1 %2, %3: %4</source>
        <translation>Na. %1 %2, %3: %4</translation>
    </message>
</context>
<context>
    <name>ClassesTab</name>
    <message>
        <source>No classes. Add one.</source>
        <translation>Hakuna madarasa. Ongeza moja.</translation>
    </message>
    <message>
        <source>Add Class</source>
        <translation>Ongeza Darasa</translation>
    </message>
    <message>
        <source>The classes could not be read</source>
        <translation>Madarasa hayakuweza kusomwa</translation>
    </message>
    <message>
        <source>The class was not added</source>
        <translation>Darasa halikuongezwa</translation>
    </message>
    <message>
        <source>The class was not changed</source>
        <translation>Darasa halikubadilishwa</translation>
    </message>
    <message>
        <source>The new class order was not saved</source>
        <translation>Mpangilio mpya wa madarasa haukuhifadhiwa</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;? This also removes its streams and subjects.</source>
        <translation>Futa &quot;%1&quot;? Hii pia inaondoa mikondo na masomo yake.</translation>
    </message>
    <message>
        <source>Delete Class</source>
        <translation>Futa Darasa</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Futa</translation>
    </message>
    <message>
        <source>The class was not deleted</source>
        <translation>Darasa halikufutwa</translation>
    </message>
</context>
<context>
    <name>CloseExamDialog</name>
    <message>
        <source>Close Exam</source>
        <translation>Funga Mtihani</translation>
    </message>
    <message>
        <source>This class</source>
        <translation>Darasa hili</translation>
    </message>
    <message>
        <source>Every class</source>
        <translation>Kila darasa</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Funga</translation>
    </message>
    <message>
        <source>This exam</source>
        <translation>Mtihani huu</translation>
    </message>
    <message>
        <source>Closing Date</source>
        <translation>Tarehe ya Kufunga</translation>
    </message>
    <message>
        <source>Next Term Opens</source>
        <translation>Muhula Ujao Unafunguliwa</translation>
    </message>
    <message>
        <source>The next exam</source>
        <translation>Mtihani unaofuata</translation>
    </message>
    <message>
        <source>Next Exam Title</source>
        <translation>Jina la Mtihani Unaofuata</translation>
    </message>
    <message>
        <source>END OF TERM EXAMINATION RESULTS</source>
        <translation>MATOKEO YA MTIHANI WA MWISHO WA MUHULA</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Jina</translation>
    </message>
    <message>
        <source>Next Exam Year</source>
        <translation>Mwaka wa Mtihani Unaofuata</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Mwaka</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Hakuna</translation>
    </message>
    <message>
        <source>Next Exam Term</source>
        <translation>Muhula wa Mtihani Unaofuata</translation>
    </message>
    <message>
        <source>Term</source>
        <translation>Muhula</translation>
    </message>
    <message>
        <source>Next Exam Closing Date</source>
        <translation>Tarehe ya Kufunga ya Mtihani Unaofuata</translation>
    </message>
    <message>
        <source>Next Exam&apos;s Next Term Opens</source>
        <translation>Muhula Ujao wa Mtihani Unaofuata Unafunguliwa</translation>
    </message>
    <message>
        <source>The exam of %1 was closed; its next exam has no marks yet</source>
        <translation>Mtihani wa %1 umefungwa; mtihani wake unaofuata bado hauna alama</translation>
    </message>
    <message>
        <source>No class has marks to close: no pupil has a mark in this exam yet.</source>
        <translation>Hakuna darasa lenye alama za kufunga: bado hakuna mwanafunzi mwenye alama katika mtihani huu.</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n of %2 have no marks; the closed exam keeps the pupils with marks.</source>
        <translation>
            <numerusform>%1: %n kati ya %2 hana alama; mtihani uliofungwa unawaweka wanafunzi wenye alama.</numerusform>
            <numerusform>%1: %n kati ya %2 hawana alama; mtihani uliofungwa unawaweka wanafunzi wenye alama.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pupil(s)</source>
        <translation>
            <numerusform>mwanafunzi %n</numerusform>
            <numerusform>wanafunzi %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every class: %n of %1 have no marks. Classes with no marks at all are left open.</source>
        <translation>
            <numerusform>Kila darasa: %n kati ya %1 hana alama. Madarasa yasiyo na alama kabisa yanaachwa wazi.</numerusform>
            <numerusform>Kila darasa: %n kati ya %1 hawana alama. Madarasa yasiyo na alama kabisa yanaachwa wazi.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The exams of %n class(es) were closed</source>
        <translation>
            <numerusform>Mtihani wa darasa %n umefungwa</numerusform>
            <numerusform>Mitihani ya madarasa %n imefungwa</numerusform>
        </translation>
    </message>
    <message>
        <source>; left open (no marks): %1</source>
        <translation>; yameachwa wazi (hayana alama): %1</translation>
    </message>
    <message>
        <source>Nothing was closed: %1</source>
        <translation>Hakuna kilichofungwa: %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Ghairi</translation>
    </message>
</context>
<context>
    <name>CountText</name>
    <message numerus="yes">
        <source>%n pupil(s)</source>
        <translation>
            <numerusform>mwanafunzi %n</numerusform>
            <numerusform>wanafunzi %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n class(es)</source>
        <translation>
            <numerusform>darasa %n</numerusform>
            <numerusform>madarasa %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>siku %n</numerusform>
            <numerusform>siku %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CsvFile</name>
    <message>
        <source>%1 is larger than %2 MB, the most an import reads; split it into smaller files.</source>
        <translation>%1 ni kubwa kuliko MB %2, kiwango cha juu kinachosomwa wakati wa kuleta; ligawe katika faili ndogo zaidi.</translation>
    </message>
    <message>
        <source>The file has more than %1 cells, the most an import reads; split it into smaller files.</source>
        <translation>Faili lina visanduku zaidi ya %1, kiwango cha juu kinachosomwa wakati wa kuleta; ligawe katika faili ndogo zaidi.</translation>
    </message>
    <message>
        <source>Row 1: the first row has more than %1 cells, the most an import reads.</source>
        <translation>Safu 1: safu ya kwanza ina visanduku zaidi ya %1, kiwango cha juu kinachosomwa wakati wa kuleta.</translation>
    </message>
    <message>
        <source>The file has more than %1 rows, the most an import reads; split it into smaller files.</source>
        <translation>Faili lina safu zaidi ya %1, kiwango cha juu kinachosomwa wakati wa kuleta; ligawe katika faili ndogo zaidi.</translation>
    </message>
    <message>
        <source>The file</source>
        <translation>Faili</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Faili ni tupu.</translation>
    </message>
    <message>
        <source>The file is not a CSV text file. Save the sheet from the spreadsheet program as &quot;CSV UTF-8&quot; and choose that file.</source>
        <translation>Faili si faili la maandishi la CSV. Hifadhi karatasi kutoka programu ya jedwali kama &quot;CSV UTF-8&quot; kisha uchague faili hilo.</translation>
    </message>
    <message>
        <source>The file is not UTF-8 text. Save the sheet from the spreadsheet program as &quot;CSV UTF-8&quot; and choose that file.</source>
        <translation>Faili si maandishi ya UTF-8. Hifadhi karatasi kutoka programu ya jedwali kama &quot;CSV UTF-8&quot; kisha uchague faili hilo.</translation>
    </message>
    <message>
        <source>The file could not be read (out of memory).</source>
        <translation>Faili halikuweza kusomwa (kumbukumbu ya kompyuta imejaa).</translation>
    </message>
    <message>
        <source>Row %1: a quote mark is out of place or a quoted cell is never closed.</source>
        <translation>Safu %1: alama ya nukuu haiko mahali pake au kisanduku chenye nukuu hakijafungwa.</translation>
    </message>
    <message>
        <source>Row %1: the file could not be read (%2).</source>
        <translation>Safu %1: faili halikuweza kusomwa (%2).</translation>
    </message>
    <message>
        <source>Row 1: the first row must hold the column names.</source>
        <translation>Safu 1: safu ya kwanza lazima iwe na majina ya safuwima.</translation>
    </message>
    <message>
        <source>The file %1 could not be opened: %2</source>
        <translation>Faili %1 halikuweza kufunguliwa: %2</translation>
    </message>
    <message>
        <source>The file %1 could not be read: %2</source>
        <translation>Faili %1 halikuweza kusomwa: %2</translation>
    </message>
    <message>
        <source>%1 is a folder, not a CSV file.</source>
        <translation>%1 ni folda, si faili la CSV.</translation>
    </message>
    <message>
        <source>%1 is not a file but a device or a pipe; choose a CSV file.</source>
        <translation>%1 si faili bali ni kifaa au bomba; chagua faili la CSV.</translation>
    </message>
</context>
<context>
    <name>DashboardScreen</name>
    <message>
        <source>EXAMINATION RECORDS SYSTEM</source>
        <translation>MFUMO WA KUMBUKUMBU ZA MITIHANI</translation>
    </message>
    <message>
        <source>Dashboard page</source>
        <translation>Ukurasa wa dashibodi</translation>
    </message>
    <message>
        <source>School logo</source>
        <translation>Nembo ya shule</translation>
    </message>
    <message>
        <source>No school name yet: set it in Setup → School Profile</source>
        <translation>Bado hakuna jina la shule: liweke katika Mipangilio → Taarifa za Shule</translation>
    </message>
    <message>
        <source>No pupils are registered yet. Start in Setup: your school&apos;s name, address and telephone, then your classes, streams and subjects (the sample class &quot;Standard VII&quot; is there to change). Then register your pupils.</source>
        <translation>Bado hakuna wanafunzi waliosajiliwa. Anza katika Mipangilio: jina la shule yako, anwani na simu, kisha madarasa, mikondo na masomo yako (darasa la mfano &quot;Standard VII&quot; lipo ili ulibadilishe). Kisha sajili wanafunzi wako.</translation>
    </message>
    <message>
        <source>Open Setup</source>
        <translation>Fungua Mipangilio</translation>
    </message>
    <message>
        <source>Registered Pupils</source>
        <translation>Wanafunzi Waliosajiliwa</translation>
    </message>
    <message>
        <source>With Marks Entered</source>
        <translation>Wenye Alama</translation>
    </message>
    <message>
        <source>Grade Distribution</source>
        <translation>Mgawanyo wa Madaraja</translation>
    </message>
    <message>
        <source>Show Missing Marks</source>
        <translation>Onyesha Alama Zinazokosekana</translation>
    </message>
    <message>
        <source>The school&apos;s name could not be read</source>
        <translation>Jina la shule halikuweza kusomwa</translation>
    </message>
    <message>
        <source>The figures could not be read</source>
        <translation>Takwimu hazikuweza kusomwa</translation>
    </message>
    <message>
        <source>No marks are missing in the current exams</source>
        <translation>Hakuna alama zinazokosekana katika mitihani ya sasa</translation>
    </message>
    <message numerus="yes">
        <source>%n mark(s) still missing in the current exams</source>
        <translation>
            <numerusform>Alama %n bado inakosekana katika mitihani ya sasa</numerusform>
            <numerusform>Alama %n bado zinakosekana katika mitihani ya sasa</numerusform>
        </translation>
    </message>
    <message>
        <source>Tel: %1</source>
        <translation>Simu: %1</translation>
    </message>
</context>
<context>
    <name>DocumentResult</name>
    <message>
        <source>the document&apos;s fonts could not be loaded (reinstalling the program puts them back)</source>
        <translation>fonti za hati hazikuweza kupakiwa (kusakinisha programu upya huzirudisha)</translation>
    </message>
    <message>
        <source>no pupil has marks yet, so there is nothing to print</source>
        <translation>bado hakuna mwanafunzi mwenye alama, kwa hiyo hakuna cha kuchapisha</translation>
    </message>
    <message>
        <source>the folder does not exist</source>
        <translation>folda haipo</translation>
    </message>
    <message>
        <source>the folder cannot be written to (it is read-only, or you may not save there)</source>
        <translation>folda haiwezi kuandikwa (ni ya kusoma tu, au huruhusiwi kuhifadhi hapo)</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>diski imejaa</translation>
    </message>
    <message>
        <source>the file is too large for this disk</source>
        <translation>faili ni kubwa mno kwa diski hii</translation>
    </message>
    <message>
        <source>the file is in use by another program</source>
        <translation>faili linatumiwa na programu nyingine</translation>
    </message>
    <message>
        <source>a folder has that name</source>
        <translation>kuna folda yenye jina hilo</translation>
    </message>
    <message>
        <source>the printer is not ready (check that it is switched on and connected)</source>
        <translation>printa haiko tayari (kagua kama imewashwa na imeunganishwa)</translation>
    </message>
    <message>
        <source>the printer refused the document</source>
        <translation>printa imekataa hati</translation>
    </message>
    <message>
        <source>an unknown error</source>
        <translation>hitilafu isiyojulikana</translation>
    </message>
</context>
<context>
    <name>EmailSettingsForm</name>
    <message>
        <source>With these settings each backup is also e-mailed to the backup address, through the school&apos;s mail server (STARTTLS, usually port 587).</source>
        <translation>Kwa mipangilio hii kila nakala ya akiba pia hutumwa kwa barua pepe kwenye anwani ya akiba, kupitia seva ya barua ya shule (STARTTLS, kwa kawaida mlango 587).</translation>
    </message>
    <message>
        <source>Backup Email</source>
        <translation>Barua Pepe ya Akiba</translation>
    </message>
    <message>
        <source>SMTP Server</source>
        <translation>Seva ya SMTP</translation>
    </message>
    <message>
        <source>SMTP Port</source>
        <translation>Mlango wa SMTP</translation>
    </message>
    <message>
        <source>SMTP Username</source>
        <translation>Jina la Mtumiaji la SMTP</translation>
    </message>
    <message>
        <source>SMTP Password</source>
        <translation>Nenosiri la SMTP</translation>
    </message>
    <message>
        <source>Also works as login recovery password</source>
        <translation>Pia hufanya kazi kama nenosiri la kurejesha kuingia</translation>
    </message>
    <message>
        <source>Save Email Settings</source>
        <translation>Hifadhi Mipangilio ya Barua Pepe</translation>
    </message>
    <message>
        <source>The email settings were not saved</source>
        <translation>Mipangilio ya barua pepe haikuhifadhiwa</translation>
    </message>
    <message>
        <source>Email settings saved</source>
        <translation>Mipangilio ya barua pepe imehifadhiwa</translation>
    </message>
</context>
<context>
    <name>ExamDates</name>
    <message>
        <source>Write the %1 as day/month/year, for example 03/04/2026; &quot;%2&quot; is not a date.</source>
        <translation>Andika %1 kama siku/mwezi/mwaka, kwa mfano 03/04/2026; &quot;%2&quot; si tarehe.</translation>
    </message>
    <message>
        <source>The %1 must be in a year from %2 to %3; %4 is not.</source>
        <translation>%1 lazima iwe katika mwaka kuanzia %2 hadi %3; %4 siyo.</translation>
    </message>
    <message>
        <source>The next term cannot open before this term closes: the opening date %1 is before the closing date %2.</source>
        <translation>Muhula ujao hauwezi kufunguliwa kabla muhula huu haujafungwa: tarehe ya kufungua %1 iko kabla ya tarehe ya kufunga %2.</translation>
    </message>
    <message>
        <source>closing date</source>
        <translation>tarehe ya kufunga</translation>
    </message>
    <message>
        <source>opening date</source>
        <translation>tarehe ya kufungua</translation>
    </message>
</context>
<context>
    <name>ExamService</name>
    <message>
        <source>The term must be none, 1, 2 or 3.</source>
        <translation>Muhula lazima uwe hakuna, 1, 2 au 3.</translation>
    </message>
    <message>
        <source>closing date</source>
        <translation>tarehe ya kufunga</translation>
    </message>
    <message>
        <source>opening date</source>
        <translation>tarehe ya kufungua</translation>
    </message>
    <message>
        <source>next exam&apos;s closing date</source>
        <translation>tarehe ya kufunga ya mtihani unaofuata</translation>
    </message>
    <message>
        <source>next exam&apos;s opening date</source>
        <translation>tarehe ya kufungua ya mtihani unaofuata</translation>
    </message>
    <message>
        <source>Next exam: </source>
        <translation>Mtihani unaofuata: </translation>
    </message>
    <message>
        <source>no subjects</source>
        <translation>hakuna masomo</translation>
    </message>
    <message>
        <source>now in %1</source>
        <translation>sasa yuko %1</translation>
    </message>
    <message>
        <source>no class</source>
        <translation>hakuna darasa</translation>
    </message>
    <message>
        <source>left school</source>
        <translation>aliondoka shuleni</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>na %1 zaidi</translation>
    </message>
    <message>
        <source>%1 that %2 kept %3 no longer in %4: %5. Their marks can be put back only while they are pupils of the class</source>
        <translation>%1 ambao %2 ulihifadhi %3 hawapo tena katika %4: %5. Alama zao zinaweza kurudishwa tu wakiwa bado ni wanafunzi wa darasa hilo</translation>
    </message>
    <message>
        <source>; a deleted pupil cannot come back, so the exam stays closed.</source>
        <translation>; mwanafunzi aliyefutwa hawezi kurudi, kwa hiyo mtihani unabaki umefungwa.</translation>
    </message>
    <message>
        <source>: undo the promotion or move them back first.</source>
        <translation>: tengua upandishaji au warudishe kwanza.</translation>
    </message>
    <message>
        <source>%1 has no marks to close: no pupil of the class has a mark in this exam yet.</source>
        <translation>%1 halina alama za kufunga: bado hakuna mwanafunzi wa darasa hili mwenye alama katika mtihani huu.</translation>
    </message>
    <message>
        <source>The class no longer exists.</source>
        <translation>Darasa halipo tena.</translation>
    </message>
    <message>
        <source>The class %1 no longer exists, so its exam %2 cannot be reopened.</source>
        <translation>Darasa %1 halipo tena, kwa hiyo mtihani wake %2 hauwezi kufunguliwa tena.</translation>
    </message>
    <message>
        <source>Only the newest closed exam of a class can be reopened: %1 closed %2 after %3.</source>
        <translation>Ni mtihani wa karibuni zaidi uliofungwa wa darasa tu unaoweza kufunguliwa tena: %1 ilifunga %2 baada ya %3.</translation>
    </message>
    <message>
        <source>another exam</source>
        <translation>mtihani mwingine</translation>
    </message>
    <message>
        <source>%1 of %2 was closed by an earlier version of KALVO, which did not keep what reopening puts back (the class&apos;s own exam title and which remarks were typed), so it stays closed.</source>
        <translation>%1 ya %2 ulifungwa na toleo la awali la KALVO, ambalo halikuhifadhi kinachorudishwa wakati wa kufungua tena (jina la mtihani la darasa na maoni yaliyoandikwa), kwa hiyo unabaki umefungwa.</translation>
    </message>
    <message>
        <source>marks of </source>
        <translation>alama za </translation>
    </message>
    <message>
        <source>typed remarks of </source>
        <translation>maoni yaliyoandikwa ya </translation>
    </message>
    <message>
        <source>%1&apos;s current exam, &quot;%2&quot;, already has %3. An exam is reopened only while the exam after it has no marks and no typed remarks, so that nothing is lost; %4 stays closed.</source>
        <translation>Mtihani wa sasa wa %1, &quot;%2&quot;, tayari una %3. Mtihani hufunguliwa tena tu wakati mtihani unaoufuata hauna alama wala maoni yaliyoandikwa, ili kisipotee kitu; %4 unabaki umefungwa.</translation>
    </message>
    <message>
        <source>%1&apos;s subjects have changed since %2 was closed: it kept %3, and the class now has %4. Put the subjects back as they were to reopen it.</source>
        <translation>Masomo ya %1 yamebadilika tangu %2 ulipofungwa: ulihifadhi %3, na sasa darasa lina %4. Rudisha masomo kama yalivyokuwa ili kuufungua tena.</translation>
    </message>
    <message>
        <source>There is no closed exam %1 to reopen.</source>
        <translation>Hakuna mtihani uliofungwa %1 wa kufungua tena.</translation>
    </message>
</context>
<context>
    <name>FailureText</name>
    <message>
        <source>Something unexpected went wrong (%1)</source>
        <translation>Hitilafu isiyotarajiwa imetokea (%1)</translation>
    </message>
    <message>
        <source>KALVO was stopped in the middle of a save, and only a user who may change the records file can put it back as it was</source>
        <translation>KALVO ilisimamishwa katikati ya kuhifadhi, na ni mtumiaji anayeruhusiwa kubadilisha faili la kumbukumbu tu anayeweza kulirudisha kama lilivyokuwa</translation>
    </message>
    <message>
        <source>The disk is full</source>
        <translation>Diski imejaa</translation>
    </message>
    <message>
        <source>The records file is read-only</source>
        <translation>Faili la kumbukumbu ni la kusoma tu</translation>
    </message>
    <message>
        <source>The records file is busy: another program is using it</source>
        <translation>Faili la kumbukumbu linatumika: programu nyingine inalitumia</translation>
    </message>
    <message>
        <source>KALVO is not allowed to use the records file</source>
        <translation>KALVO hairuhusiwi kutumia faili la kumbukumbu</translation>
    </message>
    <message>
        <source>The records file could not be opened</source>
        <translation>Faili la kumbukumbu halikuweza kufunguliwa</translation>
    </message>
    <message>
        <source>The disk could not read or write the records file</source>
        <translation>Diski haikuweza kusoma au kuandika faili la kumbukumbu</translation>
    </message>
    <message>
        <source>The records file is damaged</source>
        <translation>Faili la kumbukumbu limeharibika</translation>
    </message>
    <message>
        <source>The computer has run out of memory</source>
        <translation>Kumbukumbu ya kompyuta imejaa</translation>
    </message>
    <message>
        <source>The records file reported a problem (%1)</source>
        <translation>Faili la kumbukumbu limeripoti tatizo (%1)</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>Hati ya PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>FirstPasswordPanel</name>
    <message>
        <source>Welcome to KALVO</source>
        <translation>Karibu KALVO</translation>
    </message>
    <message>
        <source>These records are new: no pupils and no password yet. Choose the app password that will open KALVO from now on. A login lasts 30 days.</source>
        <translation>Kumbukumbu hizi ni mpya: bado hakuna wanafunzi wala nenosiri. Chagua nenosiri la programu litakalofungua KALVO kuanzia sasa. Kuingia hudumu siku 30.</translation>
    </message>
    <message>
        <source>New App Password</source>
        <translation>Nenosiri Jipya la Programu</translation>
    </message>
    <message>
        <source>Confirm App Password</source>
        <translation>Thibitisha Nenosiri la Programu</translation>
    </message>
    <message>
        <source>Set Password and Log In</source>
        <translation>Weka Nenosiri na Uingie</translation>
    </message>
    <message>
        <source>Keep the password safe. If it is ever lost, this computer&apos;s recovery code opens KALVO. Set one in a terminal with:
%1</source>
        <translation>Hifadhi nenosiri mahali salama. Likipotea, msimbo wa kurejesha wa kompyuta hii hufungua KALVO. Weka msimbo huo kwenye terminal kwa:
%1</translation>
    </message>
    <message>
        <source>The password was not set</source>
        <translation>Nenosiri halikuwekwa</translation>
    </message>
</context>
<context>
    <name>FormDialogFrame</name>
    <message>
        <source>Cancel</source>
        <translation>Ghairi</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Hifadhi</translation>
    </message>
</context>
<context>
    <name>FormerPupilsDialog</name>
    <message>
        <source>Former Pupils</source>
        <translation>Wanafunzi wa Zamani</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Tafuta</translation>
    </message>
    <message>
        <source>Name or number</source>
        <translation>Jina au namba</translation>
    </message>
    <message>
        <source>Former pupils</source>
        <translation>Wanafunzi wa zamani</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Na.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Jina</translation>
    </message>
    <message>
        <source>Last Class</source>
        <translation>Darasa la Mwisho</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Mkondo</translation>
    </message>
    <message>
        <source>Left School</source>
        <translation>Aliondoka Shuleni</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historia</translation>
    </message>
    <message>
        <source>Every exam of the chosen pupil</source>
        <translation>Kila mtihani wa mwanafunzi aliyechaguliwa</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Funga</translation>
    </message>
    <message>
        <source>The former pupils could not be read</source>
        <translation>Wanafunzi wa zamani hawakuweza kusomwa</translation>
    </message>
    <message>
        <source>no stream</source>
        <translation>hakuna mkondo</translation>
    </message>
    <message>
        <source>No pupil has left school at a promotion</source>
        <translation>Hakuna mwanafunzi aliyeondoka shuleni wakati wa kupandisha darasa</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n former pupil(s)</source>
        <translation>
            <numerusform>%1 kati ya mwanafunzi %n wa zamani</numerusform>
            <numerusform>%1 kati ya wanafunzi %n wa zamani</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GradeCard</name>
    <message>
        <source>Grade %1</source>
        <translation>Daraja %1</translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>A school&apos;s year in KALVO:</source>
        <translation>Mwaka wa shule katika KALVO:</translation>
    </message>
    <message>
        <source>1. FIRST START — Choose the app password on the login screen. A login lasts 30 days; Logout ends it at once. Should the password be lost, this computer&apos;s recovery code logs in (set it in a terminal with &quot;kalvo-admin set-recovery-code&quot;), and so does the SMTP Password of the e-mail backups.</source>
        <translation>1. KUANZA MARA YA KWANZA — Chagua nenosiri la programu kwenye skrini ya kuingia. Kuingia hudumu siku 30; Toka hukomesha mara moja. Nenosiri likipotea, msimbo wa kurejesha wa kompyuta hii huingiza (uweke kwenye terminal kwa &quot;kalvo-admin set-recovery-code&quot;), na vivyo hivyo Nenosiri la SMTP la akiba za barua pepe.</translation>
    </message>
    <message>
        <source>3. REGISTER — Add each pupil with names, sex, class and stream, or Import… a list from a spreadsheet.</source>
        <translation>3. USAJILI — Ongeza kila mwanafunzi kwa majina, jinsia, darasa na mkondo, au Leta… orodha kutoka jedwali.</translation>
    </message>
    <message>
        <source>4. MARKS — Choose a class and enter each pupil&apos;s marks in the form, all of them at once in the Grid, or Import… them. &quot;ABS&quot; marks a missed paper. Grades, totals, averages and positions follow at once; the Grid&apos;s Remarks view holds the teachers&apos; remarks.</source>
        <translation>4. ALAMA — Chagua darasa na uingize alama za kila mwanafunzi kwenye fomu, zote kwa pamoja kwenye Gridi, au Leta… alama hizo. &quot;ABS&quot; huonyesha karatasi iliyokosekana. Madaraja, jumla, wastani na nafasi hufuata papo hapo; sehemu ya Maoni ya Gridi ina maoni ya walimu.</translation>
    </message>
    <message>
        <source>5. REPORT — Preview, print or save as PDF the Class Summary and the Report Cards of a class; Save All Classes… writes every class&apos;s documents into one folder.</source>
        <translation>5. RIPOTI — Angalia, chapisha au hifadhi kama PDF Muhtasari wa Darasa na Ripoti za Wanafunzi wa darasa; Hifadhi Madarasa Yote… huandika hati za kila darasa kwenye folda moja.</translation>
    </message>
    <message>
        <source>6. CLOSE THE EXAM — When its documents are printed, Close Exam… in Marks keeps the class&apos;s results exactly as they stand and starts the next exam with no marks. Choose a closed exam under Exam in Report to print its documents again.</source>
        <translation>6. FUNGA MTIHANI — Hati zake zikishachapishwa, Funga Mtihani… katika Alama huhifadhi matokeo ya darasa kama yalivyo na huanzisha mtihani unaofuata bila alama. Chagua mtihani uliofungwa chini ya Mtihani katika Ripoti ili kuchapisha hati zake tena.</translation>
    </message>
    <message>
        <source>7. HISTORY AND ANALYSIS — History shows every exam a pupil sat, with a chart, and prints a transcript. Analysis shows each subject&apos;s mean and grades, the top ten, who improved and who dropped, and the marks still missing, for a class or the Whole School.</source>
        <translation>7. HISTORIA NA UCHAMBUZI — Historia huonyesha kila mtihani aliofanya mwanafunzi, pamoja na chati, na huchapisha taarifa ya matokeo yote. Uchambuzi huonyesha wastani na madaraja ya kila somo, kumi bora, walioboresha na walioshuka, na alama ambazo bado zinakosekana, kwa darasa au Shule Nzima.</translation>
    </message>
    <message>
        <source>8. END OF THE YEAR — When the year&apos;s last exam is closed, Setup → Promote Pupils moves each class up (keep a pupil back, or mark who leaves school). Undo Promotion puts everyone back while nothing has changed since; pupils who left are under Former Pupils… in Register.</source>
        <translation>8. MWISHO WA MWAKA — Mtihani wa mwisho wa mwaka ukishafungwa, Mipangilio → Pandisha Wanafunzi hupandisha kila darasa (mbakize mwanafunzi, au onyesha anayeondoka shuleni). Tengua Upandishaji huwarudisha wote mradi hakuna kilichobadilika tangu hapo; walioondoka wako chini ya Wanafunzi wa Zamani… katika Usajili.</translation>
    </message>
    <message>
        <source>9. BACKUP — Back Up Now, on the Dashboard or in Setup → Backup &amp; Email, saves a checked copy of the records in the backups folder and e-mails it when e-mail is set up; KALVO also makes one itself each day and keeps the last 30. Save Backup As… writes one onto a USB stick: keep one away from this computer. Restore brings a backup back.</source>
        <translation>9. AKIBA — Weka Akiba Sasa, kwenye Dashibodi au katika Mipangilio → Akiba na Barua Pepe, huhifadhi nakala iliyokaguliwa ya kumbukumbu kwenye folda ya akiba na kuituma kwa barua pepe ikiwa barua pepe imewekwa; KALVO pia hutengeneza moja yenyewe kila siku na huhifadhi 30 za mwisho. Hifadhi Nakala Kama… huandika moja kwenye flash ya USB: weka moja mbali na kompyuta hii. Rejesha hurudisha nakala ya akiba.</translation>
    </message>
    <message>
        <source>10. CLEAR DATA — In Setup → School Profile, &quot;Clear All Pupil Data&quot; deletes every pupil and mark and keeps the school&apos;s setup.</source>
        <translation>10. FUTA DATA — Katika Mipangilio → Taarifa za Shule, &quot;Futa Data Zote za Wanafunzi&quot; hufuta kila mwanafunzi na alama na kubakiza mipangilio ya shule.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Msaada</translation>
    </message>
    <message>
        <source>Examination Records System</source>
        <translation>Mfumo wa Kumbukumbu za Mitihani</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Maandishi ya msaada</translation>
    </message>
    <message>
        <source>View licenses</source>
        <translation>Tazama leseni</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Funga</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Leseni</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Toleo %1</translation>
    </message>
    <message>
        <source>2. SETUP — School Profile: the school&apos;s name, address and telephone, printed on every report, and the exam title and year. Classes, Streams and Subjects: each class in order, its streams, and its subjects with their maximum marks; the sample class &quot;Standard VII&quot; is there to change. Remarks: the default remarks of each grade. Backup &amp; Email: where the backups go. Year: the school&apos;s terms, the exams each term plans in order with their weights, the terms&apos; dates, and how the year&apos;s result is made; start from the Tanzanian or the Kenyan year and change it to your own.</source>
        <translation>2. MIPANGILIO — Taarifa za Shule: jina la shule, anwani na simu, vinavyochapishwa kwenye kila ripoti, na jina na mwaka wa mtihani. Madarasa, Mikondo na Masomo: kila darasa kwa mpangilio, mikondo yake, na masomo yake pamoja na alama zake za juu; darasa la mfano &quot;Standard VII&quot; lipo ili ulibadilishe. Maoni: maoni ya chaguo-msingi ya kila daraja. Akiba na Barua Pepe: mahali nakala za akiba zinapokwenda. Mwaka: mihula ya shule, mitihani ambayo kila muhula unapanga kwa mpangilio pamoja na uzito wake, tarehe za mihula, na jinsi matokeo ya mwaka yanavyopatikana; anza na mwaka wa Tanzania au wa Kenya kisha uubadilishe kuwa wako.</translation>
    </message>
</context>
<context>
    <name>ImportCheck</name>
    <message>
        <source>Row %1: %2</source>
        <translation>Safu %1: %2</translation>
    </message>
    <message>
        <source>Row %1, column %2%3: %4</source>
        <translation>Safu %1, safuwima %2%3: %4</translation>
    </message>
    <message>
        <source>1 empty mark cell leaves the stored mark as it is.</source>
        <translation>Kisanduku 1 cha alama kilicho wazi kinaacha alama iliyohifadhiwa kama ilivyo.</translation>
    </message>
    <message>
        <source>%1 empty mark cells leave the stored marks as they are.</source>
        <translation>Visanduku %1 vya alama vilivyo wazi vinaacha alama zilizohifadhiwa kama zilivyo.</translation>
    </message>
</context>
<context>
    <name>ImportCheckDialog</name>
    <message>
        <source>The file cannot be imported as it is. Mend it in the spreadsheet and import it again.</source>
        <translation>Faili haliwezi kuletwa kama lilivyo. Lirekebishe kwenye jedwali kisha ulilete tena.</translation>
    </message>
    <message>
        <source>Rows of the file</source>
        <translation>Safu za faili</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Safu</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(hakuna jina)</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Matatizo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Ghairi</translation>
    </message>
    <message numerus="yes">
        <source>All %n row(s) are good.</source>
        <translation>
            <numerusform>Safu %n iko sawa.</numerusform>
            <numerusform>Safu zote %n ziko sawa.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n row(s) are good; rows with problems are shown in red and are not imported.</source>
        <translation>
            <numerusform>%1 kati ya safu %n ziko sawa; safu zenye matatizo zinaonyeshwa kwa rangi nyekundu na haziletwi.</numerusform>
            <numerusform>%1 kati ya safu %n ziko sawa; safu zenye matatizo zinaonyeshwa kwa rangi nyekundu na haziletwi.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LoginScreen</name>
    <message>
        <source>Loading</source>
        <translation>Inapakia</translation>
    </message>
    <message>
        <source>Login page</source>
        <translation>Ukurasa wa kuingia</translation>
    </message>
    <message>
        <source>KALVO logo</source>
        <translation>Nembo ya KALVO</translation>
    </message>
    <message>
        <source>Examination Records System</source>
        <translation>Mfumo wa Kumbukumbu za Mitihani</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Ingia</translation>
    </message>
    <message>
        <source>Change App Password</source>
        <translation>Badilisha Nenosiri la Programu</translation>
    </message>
    <message>
        <source>App Password</source>
        <translation>Nenosiri la Programu</translation>
    </message>
    <message>
        <source>The login records could not be read</source>
        <translation>Kumbukumbu za kuingia hazikuweza kusomwa</translation>
    </message>
    <message>
        <source>Recovery Code</source>
        <translation>Msimbo wa Kurejesha</translation>
    </message>
    <message>
        <source>Enter the recovery code</source>
        <translation>Weka msimbo wa kurejesha</translation>
    </message>
    <message>
        <source>Could not log in</source>
        <translation>Imeshindikana kuingia</translation>
    </message>
    <message>
        <source>No recovery code is set. Set one with &quot;kalvo-admin set-recovery-code&quot;, or restore from a terminal with &quot;kalvo-admin restore FILE&quot;.</source>
        <translation>Hakuna msimbo wa kurejesha uliowekwa. Weka mmoja kwa &quot;kalvo-admin set-recovery-code&quot;, au rejesha kutoka terminal kwa &quot;kalvo-admin restore FILE&quot;.</translation>
    </message>
    <message>
        <source>Only the recovery code is accepted while the records file cannot be used.</source>
        <translation>Msimbo wa kurejesha pekee ndio unakubaliwa wakati faili la kumbukumbu haliwezi kutumika.</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Onyesha nenosiri</translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation>Ficha nenosiri</translation>
    </message>
    <message>
        <source>Records folder: %1</source>
        <translation>Folda ya kumbukumbu: %1</translation>
    </message>
</context>
<context>
    <name>LoginService</name>
    <message>
        <source>Enter the app password</source>
        <translation>Weka nenosiri la programu</translation>
    </message>
    <message>
        <source>Incorrect password. Try the App Password or SMTP Password.</source>
        <translation>Nenosiri si sahihi. Jaribu Nenosiri la Programu au Nenosiri la SMTP.</translation>
    </message>
    <message>
        <source>Nothing can log in yet: no app password is set and no recovery code. Set a recovery code in a terminal with: </source>
        <translation>Bado hakuna kinachoweza kuingia: hakuna nenosiri la programu wala msimbo wa kurejesha. Weka msimbo wa kurejesha kwenye terminal kwa: </translation>
    </message>
    <message>
        <source>That is not the recovery code. No app password is set yet, so only the recovery code logs in.</source>
        <translation>Huo si msimbo wa kurejesha. Bado hakuna nenosiri la programu, kwa hiyo ni msimbo wa kurejesha tu unaoingiza.</translation>
    </message>
    <message>
        <source>No app password is set for these records yet. Log in with this computer&apos;s recovery code, then choose the app password in Setup → School Profile.</source>
        <translation>Bado hakuna nenosiri la programu kwa kumbukumbu hizi. Ingia kwa msimbo wa kurejesha wa kompyuta hii, kisha uchague nenosiri la programu katika Mipangilio → Taarifa za Shule.</translation>
    </message>
    <message>
        <source>No app password is set for these records, and this computer has no recovery code, so nothing can log in yet. Records that already hold pupils open only with the recovery code. Set one in a terminal with:
%1
then log in with it here and choose the app password in Setup → School Profile.</source>
        <translation>Hakuna nenosiri la programu kwa kumbukumbu hizi, na kompyuta hii haina msimbo wa kurejesha, kwa hiyo bado hakuna kinachoweza kuingia. Kumbukumbu ambazo tayari zina wanafunzi hufunguliwa kwa msimbo wa kurejesha tu. Weka msimbo kwenye terminal kwa:
%1
kisha uingie nao hapa na uchague nenosiri la programu katika Mipangilio → Taarifa za Shule.</translation>
    </message>
    <message>
        <source>Passwords do not match</source>
        <translation>Manenosiri hayalingani</translation>
    </message>
    <message>
        <source>Fill both fields</source>
        <translation>Jaza visanduku vyote viwili</translation>
    </message>
    <message>
        <source>The password may not start or end with a space: the login leaves such spaces out, so it could never be typed.</source>
        <translation>Nenosiri haliwezi kuanza au kuishia na nafasi tupu: kuingia huziacha nafasi hizo, kwa hiyo lisingeweza kuandikwa kamwe.</translation>
    </message>
    <message>
        <source>A password was set meanwhile (in another window, or a recovery code from a terminal). Log in with it.</source>
        <translation>Nenosiri limewekwa wakati huo huo (katika dirisha jingine, au msimbo wa kurejesha kutoka terminal). Ingia nalo.</translation>
    </message>
    <message>
        <source>Fill all fields</source>
        <translation>Jaza visanduku vyote</translation>
    </message>
    <message>
        <source>Current password is incorrect</source>
        <translation>Nenosiri la sasa si sahihi</translation>
    </message>
    <message>
        <source>Session expired — login to continue</source>
        <translation>Muda wa kuingia umekwisha — ingia ili kuendelea</translation>
    </message>
    <message>
        <source>Login required: %1 remaining</source>
        <translation>Kuingia kunahitajika: zimebaki %1</translation>
    </message>
    <message>
        <source>Logged out — login to continue</source>
        <translation>Umetoka — ingia ili kuendelea</translation>
    </message>
</context>
<context>
    <name>MainShell</name>
    <message>
        <source>The exams could not be closed</source>
        <translation>Mitihani haikuweza kufungwa</translation>
    </message>
    <message>
        <source>The days left of the login could not be read</source>
        <translation>Siku zilizobaki za kuingia hazikuweza kusomwa</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Toka</translation>
    </message>
    <message>
        <source>You will need to enter the app password to login again.</source>
        <translation>Utahitaji kuweka nenosiri la programu ili kuingia tena.</translation>
    </message>
    <message>
        <source>Could not log out</source>
        <translation>Imeshindikana kutoka</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Dashibodi</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Usajili</translation>
    </message>
    <message>
        <source>Pupil Registration</source>
        <translation>Usajili wa Wanafunzi</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>Alama</translation>
    </message>
    <message>
        <source>Marks Entry</source>
        <translation>Kuingiza Alama</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Ripoti</translation>
    </message>
    <message>
        <source>Exam Report</source>
        <translation>Ripoti ya Mtihani</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Uchambuzi</translation>
    </message>
    <message>
        <source>Exam Analysis</source>
        <translation>Uchambuzi wa Mtihani</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Mipangilio</translation>
    </message>
    <message>
        <source>System Setup</source>
        <translation>Mipangilio ya Mfumo</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Msaada</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Kuhusu</translation>
    </message>
    <message>
        <source>Pwd</source>
        <translation>Nenosiri</translation>
    </message>
</context>
<context>
    <name>MarksColumns</name>
    <message>
        <source>%1 out of %2</source>
        <translation>%1 kati ya %2</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Jumla</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Wastani</translation>
    </message>
    <message>
        <source>Grade</source>
        <translation>Daraja</translation>
    </message>
</context>
<context>
    <name>MarksEntryScreen</name>
    <message>
        <source>No marks entered yet</source>
        <translation>Bado hakuna alama zilizoingizwa</translation>
    </message>
    <message>
        <source>No pupils registered</source>
        <translation>Hakuna wanafunzi waliosajiliwa</translation>
    </message>
    <message>
        <source>Go to Registration first</source>
        <translation>Nenda kwenye Usajili kwanza</translation>
    </message>
    <message>
        <source>Current exam</source>
        <translation>Mtihani wa sasa</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Darasa</translation>
    </message>
    <message>
        <source>Search pupil...</source>
        <translation>Tafuta mwanafunzi...</translation>
    </message>
    <message>
        <source>Marks filter</source>
        <translation>Kichujio cha alama</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Wote</translation>
    </message>
    <message>
        <source>With Marks</source>
        <translation>Wenye Alama</translation>
    </message>
    <message>
        <source>No Marks</source>
        <translation>Bila Alama</translation>
    </message>
    <message>
        <source>Import…</source>
        <translation>Leta…</translation>
    </message>
    <message>
        <source>Save the chosen class&apos;s marks from a CSV file</source>
        <translation>Hifadhi alama za darasa lililochaguliwa kutoka faili la CSV</translation>
    </message>
    <message>
        <source>Close Exam…</source>
        <translation>Funga Mtihani…</translation>
    </message>
    <message>
        <source>Keep this exam&apos;s results as they stand and start the next exam</source>
        <translation>Hifadhi matokeo ya mtihani huu kama yalivyo na uanze mtihani unaofuata</translation>
    </message>
    <message>
        <source>Reopen Exam…</source>
        <translation>Fungua Mtihani Tena…</translation>
    </message>
    <message>
        <source>Make the class&apos;s last closed exam its current exam again, while the next one has no marks</source>
        <translation>Fanya mtihani wa mwisho uliofungwa wa darasa kuwa mtihani wake wa sasa tena, mradi unaofuata hauna alama</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Orodha</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Gridi</translation>
    </message>
    <message>
        <source>One pupil at a time</source>
        <translation>Mwanafunzi mmoja kwa wakati</translation>
    </message>
    <message>
        <source>The whole class at once: pupils as rows, subjects as columns</source>
        <translation>Darasa zima kwa pamoja: wanafunzi kama safu, masomo kama safuwima</translation>
    </message>
    <message>
        <source>The pupils could not be read</source>
        <translation>Wanafunzi hawakuweza kusomwa</translation>
    </message>
    <message>
        <source>Choose a class first</source>
        <translation>Chagua darasa kwanza</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Faili za CSV (*.csv)</translation>
    </message>
    <message>
        <source>Marks saved for %1 into %2</source>
        <translation>Alama za %1 zimehifadhiwa kwenye %2</translation>
    </message>
    <message>
        <source>Marks not imported
</source>
        <translation>Alama hazikuletwa
</translation>
    </message>
    <message>
        <source>The class&apos;s closed exams could not be read</source>
        <translation>Mitihani iliyofungwa ya darasa haikuweza kusomwa</translation>
    </message>
    <message>
        <source>The subjects of this class could not be read</source>
        <translation>Masomo ya darasa hili hayakuweza kusomwa</translation>
    </message>
    <message>
        <source>Import Marks for %1</source>
        <translation>Leta Alama za %1</translation>
    </message>
    <message numerus="yes">
        <source>Import marks of %n pupil(s)</source>
        <translation>
            <numerusform>Leta alama za mwanafunzi %n</numerusform>
            <numerusform>Leta alama za wanafunzi %n</numerusform>
        </translation>
    </message>
    <message>
        <source>The import failed and nothing was written: %1</source>
        <translation>Kuleta kumeshindikana na hakuna kilichoandikwa: %1</translation>
    </message>
    <message>
        <source>%1 has no closed exam to reopen</source>
        <translation>%1 halina mtihani uliofungwa wa kufungua tena</translation>
    </message>
    <message>
        <source>Avg: %1 | Grade: %2</source>
        <translation>Wastani: %1 | Daraja: %2</translation>
    </message>
</context>
<context>
    <name>MarksForm</name>
    <message>
        <source>Save Marks</source>
        <translation>Hifadhi Alama</translation>
    </message>
    <message>
        <source>Subject Marks page</source>
        <translation>Ukurasa wa alama za masomo</translation>
    </message>
    <message>
        <source>Subject Marks</source>
        <translation>Alama za Masomo</translation>
    </message>
    <message>
        <source>Type each mark out of the subject&apos;s maximum; leave a field empty for 0, or type ABS for a pupil who missed the paper.</source>
        <translation>Andika kila alama kati ya alama za juu za somo; acha kisanduku wazi kwa 0, au andika ABS kwa mwanafunzi aliyekosa karatasi.</translation>
    </message>
    <message>
        <source>The stored marks could not be read</source>
        <translation>Alama zilizohifadhiwa hazikuweza kusomwa</translation>
    </message>
    <message>
        <source>Marks not saved
</source>
        <translation>Alama hazikuhifadhiwa
</translation>
    </message>
    <message>
        <source>Marks not saved</source>
        <translation>Alama hazikuhifadhiwa</translation>
    </message>
    <message>
        <source>Marks saved successfully</source>
        <translation>Alama zimehifadhiwa kikamilifu</translation>
    </message>
    <message>
        <source>Discard Marks</source>
        <translation>Tupa Alama</translation>
    </message>
    <message>
        <source>Discard the marks you typed?</source>
        <translation>Tupa alama ulizoandika?</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Tupa</translation>
    </message>
    <message>
        <source>%1 | Stream %2 | Sex: %3</source>
        <translation>%1 | Mkondo %2 | Jinsia: %3</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Jumla</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Wastani</translation>
    </message>
    <message>
        <source>Grade</source>
        <translation>Daraja</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Hali</translation>
    </message>
    <message>
        <source>Pupil: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Mwanafunzi: &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Pupil: %1</source>
        <translation>Mwanafunzi: %1</translation>
    </message>
</context>
<context>
    <name>MarksGrid</name>
    <message>
        <source>Marks</source>
        <translation>Alama</translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation>Maoni</translation>
    </message>
    <message>
        <source>Each pupil&apos;s marks</source>
        <translation>Alama za kila mwanafunzi</translation>
    </message>
    <message>
        <source>Each pupil&apos;s class teacher&apos;s and head teacher&apos;s remarks</source>
        <translation>Maoni ya mwalimu wa darasa na ya mwalimu mkuu kwa kila mwanafunzi</translation>
    </message>
    <message>
        <source>Type each mark, or ABS for a pupil who missed the paper. Enter moves down, Tab moves right; Ctrl+V pastes cells copied from a spreadsheet.</source>
        <translation>Andika kila alama, au ABS kwa mwanafunzi aliyekosa karatasi. Enter hushuka chini, Tab huenda kulia; Ctrl+V hubandika visanduku vilivyonakiliwa kutoka jedwali.</translation>
    </message>
    <message>
        <source>Class marks</source>
        <translation>Alama za darasa</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Hifadhi Zote</translation>
    </message>
    <message>
        <source>Save the marks of every changed pupil and rank the class once</source>
        <translation>Hifadhi alama za kila mwanafunzi aliyebadilishwa na upange nafasi za darasa mara moja</translation>
    </message>
    <message>
        <source>The marks of this class could not be read</source>
        <translation>Alama za darasa hili hazikuweza kusomwa</translation>
    </message>
    <message>
        <source>Discard Marks</source>
        <translation>Tupa Alama</translation>
    </message>
    <message>
        <source>Discard the marks you typed?</source>
        <translation>Tupa alama ulizoandika?</translation>
    </message>
    <message>
        <source>No marks were changed</source>
        <translation>Hakuna alama zilizobadilishwa</translation>
    </message>
    <message>
        <source>Marks not saved</source>
        <translation>Alama hazikuhifadhiwa</translation>
    </message>
    <message>
        <source>Choose the cell the pasted marks start from first</source>
        <translation>Kwanza chagua kisanduku ambapo alama zinazobandikwa zinaanzia</translation>
    </message>
    <message>
        <source>This class has no subjects yet: add them in Setup, Subjects</source>
        <translation>Darasa hili bado halina masomo: yaongeze katika Mipangilio, Masomo</translation>
    </message>
    <message numerus="yes">
        <source>Pasted %1; %n cell(s) fell outside the grid and were left out</source>
        <translation>
            <numerusform>Zimebandikwa %1; kisanduku %n kilikuwa nje ya gridi na kimeachwa</numerusform>
            <numerusform>Zimebandikwa %1; visanduku %n vilikuwa nje ya gridi na vimeachwa</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n mark(s)</source>
        <translation>
            <numerusform>alama %n</numerusform>
            <numerusform>alama %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Marks saved for %1</source>
        <translation>Alama zimehifadhiwa kwa %1</translation>
    </message>
    <message>
        <source>%1: another mark of this pupil cannot be saved yet</source>
        <translation>%1: alama nyingine ya mwanafunzi huyu bado haiwezi kuhifadhiwa</translation>
    </message>
    <message>
        <source>%1: no marks yet</source>
        <translation>%1: bado hakuna alama</translation>
    </message>
    <message>
        <source>%1: Total %2, Average %3, Grade %4</source>
        <translation>%1: Jumla %2, Wastani %3, Daraja %4</translation>
    </message>
    <message>
        <source>Class remarks</source>
        <translation>Maoni ya darasa</translation>
    </message>
    <message>
        <source>Type a remark to replace the default of the pupil&apos;s grade (grey); clear it to follow the default again. Up to %1 characters.</source>
        <translation>Andika maoni ili kubadilisha chaguo-msingi la daraja la mwanafunzi (kijivu); yafute ili kufuata chaguo-msingi tena. Hadi herufi %1.</translation>
    </message>
    <message>
        <source>Save Remarks</source>
        <translation>Hifadhi Maoni</translation>
    </message>
    <message>
        <source>Remarks not saved</source>
        <translation>Maoni hayakuhifadhiwa</translation>
    </message>
    <message>
        <source>No remarks were changed</source>
        <translation>Hakuna maoni yaliyobadilishwa</translation>
    </message>
    <message>
        <source>Remarks saved for %1</source>
        <translation>Maoni yamehifadhiwa kwa %1</translation>
    </message>
    <message>
        <source>The remarks of this class could not be read</source>
        <translation>Maoni ya darasa hili hayakuweza kusomwa</translation>
    </message>
    <message>
        <source>Choose the cell the pasted remarks start from first</source>
        <translation>Kwanza chagua kisanduku ambapo maoni yanayobandikwa yanaanzia</translation>
    </message>
    <message>
        <source>Pasted %1 of the cells; %2 fell outside the grid and were left out</source>
        <translation>Vimebandikwa %1 vya visanduku; %2 vilikuwa nje ya gridi na vimeachwa</translation>
    </message>
    <message>
        <source>Discard Remarks</source>
        <translation>Tupa Maoni</translation>
    </message>
    <message>
        <source>Discard the remarks you typed?</source>
        <translation>Tupa maoni uliyoandika?</translation>
    </message>
    <message>
        <source>typed</source>
        <translation>yameandikwa</translation>
    </message>
    <message>
        <source>the default of grade %1</source>
        <translation>chaguo-msingi la daraja %1</translation>
    </message>
    <message>
        <source>no marks yet, so no default</source>
        <translation>bado hakuna alama, kwa hiyo hakuna chaguo-msingi</translation>
    </message>
    <message>
        <source>%1, %2: %3</source>
        <translation>%1, %2: %3</translation>
    </message>
</context>
<context>
    <name>MarksImport</name>
    <message>
        <source>The class to import marks for no longer exists.</source>
        <translation>Darasa la kuletea alama halipo tena.</translation>
    </message>
    <message>
        <source>The marks go into %1&apos;s current exam, &quot;%2&quot;.</source>
        <translation>Alama zinaingia kwenye mtihani wa sasa wa %1, &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>the column &quot;%1&quot; is already column %2.</source>
        <translation>safuwima &quot;%1&quot; tayari ni safuwima %2.</translation>
    </message>
    <message>
        <source>%1 has no subject named &quot;%2&quot; (its subjects: %3).</source>
        <translation>%1 halina somo liitwalo &quot;%2&quot; (masomo yake: %3).</translation>
    </message>
    <message>
        <source>a column &quot;No&quot; (the pupil number) or &quot;Name&quot; is needed to find each pupil.</source>
        <translation>safuwima &quot;No&quot; (namba ya mwanafunzi) au &quot;Name&quot; inahitajika ili kumpata kila mwanafunzi.</translation>
    </message>
    <message>
        <source>no column is named after a subject of %1.</source>
        <translation>hakuna safuwima yenye jina la somo la %1.</translation>
    </message>
    <message>
        <source>The file has no pupils below its row of column names.</source>
        <translation>Faili halina wanafunzi chini ya safu yake ya majina ya safuwima.</translation>
    </message>
    <message>
        <source>the pupil number is missing.</source>
        <translation>namba ya mwanafunzi haipo.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a pupil number.</source>
        <translation>&quot;%1&quot; si namba ya mwanafunzi.</translation>
    </message>
    <message>
        <source>no pupil has the number %1.</source>
        <translation>hakuna mwanafunzi mwenye namba %1.</translation>
    </message>
    <message>
        <source>%1 (No %2) is in %3, not in %4.</source>
        <translation>%1 (Na. %2) yuko %3, si %4.</translation>
    </message>
    <message>
        <source>No %1 is %2, not &quot;%3&quot;; the number and the name must be the same pupil.</source>
        <translation>Na. %1 ni %2, si &quot;%3&quot;; namba na jina lazima viwe vya mwanafunzi mmoja.</translation>
    </message>
    <message>
        <source>the pupil&apos;s name is missing.</source>
        <translation>jina la mwanafunzi halipo.</translation>
    </message>
    <message>
        <source>%1 pupils of %2 are named &quot;%3&quot;; add the column &quot;No&quot; to tell them apart.</source>
        <translation>Wanafunzi %1 wa %2 wanaitwa &quot;%3&quot;; ongeza safuwima &quot;No&quot; ili kuwatofautisha.</translation>
    </message>
    <message>
        <source>%1 is in %2, not in %3.</source>
        <translation>%1 yuko %2, si %3.</translation>
    </message>
    <message>
        <source>no pupil named &quot;%1&quot; is registered.</source>
        <translation>hakuna mwanafunzi aitwaye &quot;%1&quot; aliyesajiliwa.</translation>
    </message>
    <message>
        <source>%1 (No %2) is already on row %3.</source>
        <translation>%1 (Na. %2) tayari yuko kwenye safu %3.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a mark: %2.</source>
        <translation>&quot;%1&quot; si alama: %2.</translation>
    </message>
    <message>
        <source>%1 was changed since the file was checked (%2). Check the file again.</source>
        <translation>%1 imebadilishwa tangu faili lilipokaguliwa (%2). Kagua faili tena.</translation>
    </message>
    <message>
        <source>the class was removed</source>
        <translation>darasa liliondolewa</translation>
    </message>
    <message>
        <source>the subject &quot;%1&quot; was removed</source>
        <translation>somo &quot;%1&quot; liliondolewa</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Cancel</source>
        <translation>Ghairi</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Sawa</translation>
    </message>
</context>
<context>
    <name>NameDialog</name>
    <message>
        <source>Add Stream</source>
        <translation>Ongeza Mkondo</translation>
    </message>
    <message>
        <source>Edit Stream</source>
        <translation>Hariri Mkondo</translation>
    </message>
    <message>
        <source>Add Subject</source>
        <translation>Ongeza Somo</translation>
    </message>
    <message>
        <source>Edit Subject</source>
        <translation>Hariri Somo</translation>
    </message>
    <message>
        <source>Stream Name</source>
        <translation>Jina la Mkondo</translation>
    </message>
    <message>
        <source>Subject Name</source>
        <translation>Jina la Somo</translation>
    </message>
</context>
<context>
    <name>OpenedExam</name>
    <message>
        <source>after these marks were opened, so they were not saved: they were meant for the exam that came after it.</source>
        <translation>baada ya alama hizi kufunguliwa, kwa hiyo hazikuhifadhiwa: zilikusudiwa kwa mtihani uliofuata.</translation>
    </message>
    <message>
        <source>Open the class again to enter the marks of its current exam.</source>
        <translation>Fungua darasa tena ili kuingiza alama za mtihani wake wa sasa.</translation>
    </message>
    <message>
        <source>after these remarks were opened, so they were not saved: they were meant for the exam that came after it.</source>
        <translation>baada ya maoni haya kufunguliwa, kwa hiyo hayakuhifadhiwa: yalikusudiwa kwa mtihani uliofuata.</translation>
    </message>
    <message>
        <source>Open the class again to type the remarks of its current exam.</source>
        <translation>Fungua darasa tena ili kuandika maoni ya mtihani wake wa sasa.</translation>
    </message>
    <message>
        <source>after the file was checked, so nothing was imported: its marks were meant for the exam that came after it.</source>
        <translation>baada ya faili kukaguliwa, kwa hiyo hakuna kilicholetwa: alama zake zilikusudiwa kwa mtihani uliofuata.</translation>
    </message>
    <message>
        <source>Check the file again if it is meant for the current exam.</source>
        <translation>Kagua faili tena ikiwa limekusudiwa kwa mtihani wa sasa.</translation>
    </message>
    <message>
        <source>%1&apos;s exam &quot;%2&quot; became its current exam again (it was reopened, or older records were restored) %3 %4</source>
        <translation>Mtihani &quot;%2&quot; wa %1 ulikuwa mtihani wake wa sasa tena (ulifunguliwa tena, au kumbukumbu za zamani zilirejeshwa) %3 %4</translation>
    </message>
    <message>
        <source>exam &quot;%1&quot;</source>
        <translation>mtihani &quot;%1&quot;</translation>
    </message>
    <message>
        <source>after these marks were opened, so they were not saved: they would have gone into the next exam.</source>
        <translation>baada ya alama hizi kufunguliwa, kwa hiyo hazikuhifadhiwa: zingeingia kwenye mtihani unaofuata.</translation>
    </message>
    <message>
        <source>Open the class again to enter the marks of its current exam, &quot;%1&quot;.</source>
        <translation>Fungua darasa tena ili kuingiza alama za mtihani wake wa sasa, &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>after these remarks were opened, so they were not saved: they would have gone into the next exam.</source>
        <translation>baada ya maoni haya kufunguliwa, kwa hiyo hayakuhifadhiwa: yangeingia kwenye mtihani unaofuata.</translation>
    </message>
    <message>
        <source>Open the class again to type the remarks of its current exam, &quot;%1&quot;.</source>
        <translation>Fungua darasa tena ili kuandika maoni ya mtihani wake wa sasa, &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>after the file was checked, so nothing was imported: its marks would have gone into the next exam.</source>
        <translation>baada ya faili kukaguliwa, kwa hiyo hakuna kilicholetwa: alama zake zingeingia kwenye mtihani unaofuata.</translation>
    </message>
    <message>
        <source>Check the file again if it is meant for the current exam, &quot;%1&quot;.</source>
        <translation>Kagua faili tena ikiwa limekusudiwa kwa mtihani wa sasa, &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>%1&apos;s %2 was closed meanwhile, %3 %4</source>
        <translation>%2 ya %1 ulifungwa wakati huo huo, %3 %4</translation>
    </message>
</context>
<context>
    <name>PageTitleBar</name>
    <message>
        <source>Back</source>
        <translation>Rudi</translation>
    </message>
</context>
<context>
    <name>PrintedDocument</name>
    <message>
        <source>%1 could not be printed: %2</source>
        <translation>%1 haikuweza kuchapishwa: %2</translation>
    </message>
</context>
<context>
    <name>ProfileTab</name>
    <message>
        <source>Save All keeps every field of this page; Enter in a field or Ctrl+S does the same.</source>
        <translation>Hifadhi Zote huhifadhi kila kisanduku cha ukurasa huu; Enter kwenye kisanduku au Ctrl+S hufanya vivyo hivyo.</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Hifadhi Zote</translation>
    </message>
    <message>
        <source>Save every field of the profile (Enter or Ctrl+S)</source>
        <translation>Hifadhi kila kisanduku cha taarifa (Enter au Ctrl+S)</translation>
    </message>
    <message>
        <source>School Profile page</source>
        <translation>Ukurasa wa taarifa za shule</translation>
    </message>
    <message>
        <source>School Information</source>
        <translation>Taarifa za Shule</translation>
    </message>
    <message>
        <source>School Name</source>
        <translation>Jina la Shule</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Anwani</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Simu</translation>
    </message>
    <message>
        <source>Exam Details</source>
        <translation>Maelezo ya Mtihani</translation>
    </message>
    <message>
        <source>Exam Title</source>
        <translation>Jina la Mtihani</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Mwaka</translation>
    </message>
    <message>
        <source>App Login</source>
        <translation>Kuingia kwenye Programu</translation>
    </message>
    <message>
        <source>App Password</source>
        <translation>Nenosiri la Programu</translation>
    </message>
    <message>
        <source>Used to login every 30 days</source>
        <translation>Hutumika kuingia kila baada ya siku 30</translation>
    </message>
    <message>
        <source>The backup e-mail settings are on the Backup &amp; Email tab.</source>
        <translation>Mipangilio ya barua pepe ya akiba iko kwenye kichupo cha Akiba na Barua Pepe.</translation>
    </message>
    <message>
        <source>Danger Zone</source>
        <translation>Eneo la Hatari</translation>
    </message>
    <message>
        <source>This will permanently delete all pupil records and marks. School setup (classes, streams, subjects, profile) will be preserved.</source>
        <translation>Hii itafuta kabisa kumbukumbu zote za wanafunzi na alama. Mipangilio ya shule (madarasa, mikondo, masomo, taarifa za shule) itabaki.</translation>
    </message>
    <message>
        <source>Clear All Pupil Data</source>
        <translation>Futa Data Zote za Wanafunzi</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Dirisha</translation>
    </message>
    <message>
        <source>Language of the window</source>
        <translation>Lugha ya dirisha</translation>
    </message>
    <message>
        <source>The language was not saved: %1</source>
        <translation>Lugha haikuhifadhiwa: %1</translation>
    </message>
    <message>
        <source>The window is shown in %1.</source>
        <translation>Dirisha linaonyeshwa kwa %1.</translation>
    </message>
    <message>
        <source>The window will be shown in %1 the next time KALVO starts.</source>
        <translation>Dirisha litaonyeshwa kwa %1 KALVO itakapoanzishwa tena.</translation>
    </message>
    <message>
        <source>Getting started</source>
        <translation>Kuanza</translation>
    </message>
    <message>
        <source>1. School Profile (this tab): your school&apos;s name, address and telephone, printed on every report and shown on the Dashboard, and the exam title and year. A new installation holds a sample school (St. Kelwin&apos;s): type your own over it and press Save All.</source>
        <translation>1. Taarifa za Shule (kichupo hiki): jina la shule yako, anwani na simu, vinavyochapishwa kwenye kila ripoti na kuonyeshwa kwenye Dashibodi, na jina na mwaka wa mtihani. Usakinishaji mpya una shule ya mfano (St. Kelwin&apos;s): andika taarifa zako juu yake na ubonyeze Hifadhi Zote.</translation>
    </message>
    <message>
        <source>2. Classes, Streams and Subjects: the sample class &quot;Standard VII&quot;, with streams A and B and seven subjects, is a starting point. Rename it and change its streams and subjects, add your other classes, or delete it.</source>
        <translation>2. Madarasa, Mikondo na Masomo: darasa la mfano &quot;Standard VII&quot;, lenye mikondo A na B na masomo saba, ni mahali pa kuanzia. Libadilishe jina na ubadilishe mikondo na masomo yake, ongeza madarasa yako mengine, au lifute.</translation>
    </message>
    <message>
        <source>3. Backup &amp; Email: a copy of the records is saved on this computer every day; add the e-mail settings to have it sent too, and use Save Backup As… for a USB stick.</source>
        <translation>3. Akiba na Barua Pepe: nakala ya kumbukumbu huhifadhiwa kwenye kompyuta hii kila siku; ongeza mipangilio ya barua pepe ili itumwe pia, na tumia Hifadhi Nakala Kama… kwa flash ya USB.</translation>
    </message>
    <message>
        <source>4. Then register your pupils in Register, one by one or with Import…, and enter their marks in Marks.</source>
        <translation>4. Kisha sajili wanafunzi wako katika Usajili, mmoja mmoja au kwa Leta…, na uingize alama zao katika Alama.</translation>
    </message>
    <message>
        <source>The school profile could not be read</source>
        <translation>Taarifa za shule hazikuweza kusomwa</translation>
    </message>
    <message>
        <source>The school profile was not saved</source>
        <translation>Taarifa za shule hazikuhifadhiwa</translation>
    </message>
    <message>
        <source>School profile saved</source>
        <translation>Taarifa za shule zimehifadhiwa</translation>
    </message>
    <message>
        <source>Delete ALL pupils and marks? This cannot be undone.

Your school profile, classes, streams, and subjects will be kept.</source>
        <translation>Futa wanafunzi WOTE na alama zote? Hili haliwezi kutenduliwa.

Taarifa za shule yako, madarasa, mikondo na masomo vitabaki.</translation>
    </message>
    <message>
        <source>Clear All Data?</source>
        <translation>Futa Data Zote?</translation>
    </message>
    <message>
        <source>Clear Everything</source>
        <translation>Futa Kila Kitu</translation>
    </message>
    <message>
        <source>The pupil data was not cleared</source>
        <translation>Data za wanafunzi hazikufutwa</translation>
    </message>
    <message>
        <source>All pupil data cleared</source>
        <translation>Data zote za wanafunzi zimefutwa</translation>
    </message>
</context>
<context>
    <name>ProgressRun</name>
    <message>
        <source>Class %1 of %2</source>
        <translation>Darasa %1 kati ya %2</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Ghairi</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Inaghairi…</translation>
    </message>
</context>
<context>
    <name>PromotionPlan</name>
    <message>
        <source>Choose a stream for 1 pupil: its stream does not exist in the class it moves to.</source>
        <translation>Chagua mkondo kwa mwanafunzi 1: mkondo wake haupo katika darasa analohamia.</translation>
    </message>
    <message>
        <source>Choose a stream for %1 pupils: their stream does not exist in the class they move to.</source>
        <translation>Chagua mkondo kwa wanafunzi %1: mkondo wao haupo katika darasa wanalohamia.</translation>
    </message>
    <message>
        <source>No pupil moves or leaves school in this plan.</source>
        <translation>Hakuna mwanafunzi anayehama au kuondoka shuleni katika mpango huu.</translation>
    </message>
</context>
<context>
    <name>PromotionService</name>
    <message>
        <source>%1 has marks in its current exam</source>
        <translation>%1 lina alama katika mtihani wake wa sasa</translation>
    </message>
    <message>
        <source>%1 have marks in their current exams</source>
        <translation>%1 yana alama katika mitihani yao ya sasa</translation>
    </message>
    <message>
        <source>Pupils can be promoted only when every class&apos;s exam is closed or has no marks: %1. Close %2 first.</source>
        <translation>Wanafunzi wanaweza kupandishwa tu wakati mtihani wa kila darasa umefungwa au hauna alama: %1. Funga %2 kwanza.</translation>
    </message>
    <message>
        <source>that exam</source>
        <translation>mtihani huo</translation>
    </message>
    <message>
        <source>those exams</source>
        <translation>mitihani hiyo</translation>
    </message>
    <message>
        <source>Pupils or marks have changed since this plan was made. Read the plan again and check it before promoting.</source>
        <translation>Wanafunzi au alama zimebadilika tangu mpango huu ulipotengenezwa. Soma mpango tena na uukague kabla ya kupandisha.</translation>
    </message>
    <message>
        <source>The class %1 was to move to no longer exists under that name. Read the plan again before promoting.</source>
        <translation>Darasa ambalo %1 lilipaswa kuhamia halipo tena kwa jina hilo. Soma mpango tena kabla ya kupandisha.</translation>
    </message>
    <message>
        <source>The stream chosen for %1 no longer exists in %2. Read the plan again before promoting.</source>
        <translation>Mkondo uliochaguliwa kwa %1 haupo tena katika %2. Soma mpango tena kabla ya kupandisha.</translation>
    </message>
    <message>
        <source>the 1 pupil who was in it</source>
        <translation>mwanafunzi 1 aliyekuwa ndani yake</translation>
    </message>
    <message>
        <source>the %1 pupils who were in it</source>
        <translation>wanafunzi %1 waliokuwa ndani yake</translation>
    </message>
    <message>
        <source>%1 was deleted after the promotion of %2: %3 %4 no class to go back to. Add a class named %1 again to undo the promotion.</source>
        <translation>%1 lilifutwa baada ya upandishaji wa %2: %3 %4 hana darasa la kurudi. Ongeza tena darasa liitwalo %1 ili kutengua upandishaji.</translation>
    </message>
    <message>
        <source>No class is named %1 any more: %3 before the promotion of %2 %4 no class to go back to. Give a class the name %1 again to undo the promotion.</source>
        <translation>Hakuna tena darasa liitwalo %1: %3 kabla ya upandishaji wa %2 %4 hana darasa la kurudi. Lipe darasa jina %1 tena ili kutengua upandishaji.</translation>
    </message>
    <message>
        <source>Stream %1 of %5 was deleted after the promotion of %2: %3 %4 no stream to go back to. Add a stream named %1 to %5 again to undo the promotion.</source>
        <translation>Mkondo %1 wa %5 ulifutwa baada ya upandishaji wa %2: %3 %4 hana mkondo wa kurudi. Ongeza tena mkondo uitwao %1 katika %5 ili kutengua upandishaji.</translation>
    </message>
    <message>
        <source>No promotion has been made.</source>
        <translation>Hakuna upandishaji uliofanyika.</translation>
    </message>
    <message>
        <source>The last promotion (%1) has already been undone.</source>
        <translation>Upandishaji wa mwisho (%1) tayari umetenduliwa.</translation>
    </message>
    <message>
        <source>Pupils or marks have changed since the last promotion (%1), so it can no longer be undone.</source>
        <translation>Wanafunzi au alama zimebadilika tangu upandishaji wa mwisho (%1), kwa hiyo hauwezi kutenduliwa tena.</translation>
    </message>
    <message>
        <source>A remark has been typed for 1 pupil since the last promotion (%2), so it can no longer be undone.</source>
        <translation>Maoni yameandikwa kwa mwanafunzi 1 tangu upandishaji wa mwisho (%2), kwa hiyo hauwezi kutenduliwa tena.</translation>
    </message>
    <message>
        <source>Remarks have been typed for %1 pupils since the last promotion (%2), so it can no longer be undone.</source>
        <translation>Maoni yameandikwa kwa wanafunzi %1 tangu upandishaji wa mwisho (%2), kwa hiyo hauwezi kutenduliwa tena.</translation>
    </message>
    <message>
        <source>A pupil who left school at the last promotion is missing from the former pupils, so it cannot be undone.</source>
        <translation>Mwanafunzi aliyeondoka shuleni katika upandishaji wa mwisho hayupo kwenye wanafunzi wa zamani, kwa hiyo hauwezi kutenduliwa.</translation>
    </message>
    <message>
        <source>%1 into %2</source>
        <translation>%1 kwenda %2</translation>
    </message>
    <message>
        <source>%1 moved up (%2)</source>
        <translation>%1 wamepandishwa (%2)</translation>
    </message>
    <message>
        <source>%1 left school</source>
        <translation>%1 wameondoka shuleni</translation>
    </message>
    <message>
        <source>Pupils promoted on %1: %2.</source>
        <translation>Wanafunzi walipandishwa tarehe %1: %2.</translation>
    </message>
</context>
<context>
    <name>PromotionTab</name>
    <message>
        <source>Leaves school</source>
        <translation>Anaondoka shuleni</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Chagua…</translation>
    </message>
    <message>
        <source>Promotion at the year&apos;s end</source>
        <translation>Kupandisha darasa mwishoni mwa mwaka</translation>
    </message>
    <message>
        <source>Undo Promotion</source>
        <translation>Tengua Upandishaji</translation>
    </message>
    <message>
        <source>Promote</source>
        <translation>Pandisha</translation>
    </message>
    <message>
        <source>Classes</source>
        <translation>Madarasa</translation>
    </message>
    <message>
        <source>Moves to</source>
        <translation>Anahamia</translation>
    </message>
    <message>
        <source>Pupils</source>
        <translation>Wanafunzi</translation>
    </message>
    <message>
        <source>Undo Promotion puts every pupil back in the class and stream it came from, with the remarks typed for it, and brings back the pupils who left school, until a pupil, a mark or a remark is changed. After that, this tab offers the plan for the next promotion.</source>
        <translation>Tengua Upandishaji humrudisha kila mwanafunzi kwenye darasa na mkondo alikotoka, pamoja na maoni yaliyoandikwa kwake, na huwarudisha wanafunzi walioondoka shuleni, mpaka mwanafunzi, alama au maoni yabadilishwe. Baada ya hapo, kichupo hiki kinatoa mpango wa upandishaji unaofuata.</translation>
    </message>
    <message>
        <source>The promotion plan could not be read</source>
        <translation>Mpango wa kupandisha darasa haukuweza kusomwa</translation>
    </message>
    <message>
        <source>The records could not be read.</source>
        <translation>Kumbukumbu hazikuweza kusomwa.</translation>
    </message>
    <message>
        <source>Put every pupil back as before the promotion of %1</source>
        <translation>Rudisha kila mwanafunzi kama kabla ya upandishaji wa %1</translation>
    </message>
    <message>
        <source>The pupils have been promoted. To promote them otherwise, undo that promotion first.</source>
        <translation>Wanafunzi wamepandishwa. Ili kuwapandisha kwa namna nyingine, tengua upandishaji huo kwanza.</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Na.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Jina</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Mkondo</translation>
    </message>
    <message>
        <source>Keep back</source>
        <translation>Mbakize</translation>
    </message>
    <message>
        <source>Stream in %1</source>
        <translation>Mkondo katika %1</translation>
    </message>
    <message>
        <source>Stream after</source>
        <translation>Mkondo baadaye</translation>
    </message>
    <message>
        <source>no stream</source>
        <translation>hakuna mkondo</translation>
    </message>
    <message>
        <source>stays in %1</source>
        <translation>anabaki %1</translation>
    </message>
    <message>
        <source>leaves school</source>
        <translation>anaondoka shuleni</translation>
    </message>
    <message>
        <source>Stream %1 does not exist there: choose one</source>
        <translation>Mkondo %1 haupo huko: chagua mmoja</translation>
    </message>
    <message>
        <source>%1 into %2</source>
        <translation>%1 kwenda %2</translation>
    </message>
    <message>
        <source>Exams Still Open</source>
        <translation>Mitihani Bado Iko Wazi</translation>
    </message>
    <message>
        <source>

Close them now? Their results are kept as closed exams.</source>
        <translation>

Ifunge sasa? Matokeo yake yatahifadhiwa kama mitihani iliyofungwa.</translation>
    </message>
    <message>
        <source>Close Exams…</source>
        <translation>Funga Mitihani…</translation>
    </message>
    <message>
        <source>Nothing was promoted</source>
        <translation>Hakuna aliyepandishwa</translation>
    </message>
    <message>
        <source>Move %1 up, keep %2 back and let %3 leave school?

Pupils keep their numbers and their history. The promotion can be undone until a pupil, a mark or a remark is changed.</source>
        <translation>Pandisha %1, bakiza %2 na uwaruhusu %3 kuondoka shuleni?

Wanafunzi wanabaki na namba zao na historia yao. Upandishaji unaweza kutenduliwa mpaka mwanafunzi, alama au maoni yabadilishwe.</translation>
    </message>
    <message>
        <source>Promote Pupils</source>
        <translation>Pandisha Wanafunzi</translation>
    </message>
    <message>
        <source>The promotion was not undone</source>
        <translation>Upandishaji haukutenduliwa</translation>
    </message>
    <message>
        <source>Put every pupil of the promotion of %1 back in the class and stream it came from, and bring back the pupils who left school?</source>
        <translation>Mrudishe kila mwanafunzi wa upandishaji wa %1 kwenye darasa na mkondo alikotoka, na uwarudishe wanafunzi walioondoka shuleni?</translation>
    </message>
    <message>
        <source>Promotion undone: %1 put back</source>
        <translation>Upandishaji umetenduliwa: %1 wamerudishwa</translation>
    </message>
    <message>
        <source>Preview: %1 move up, %2 kept back, %3 leave school.</source>
        <translation>Muhtasari: %1 wanapanda, %2 wanabaki, %3 wanaondoka shuleni.</translation>
    </message>
    <message>
        <source>Promoted: %1 moved up, %2 kept back, %3 left school</source>
        <translation>Wamepandishwa: %1 wamepanda, %2 wamebaki, %3 wameondoka shuleni</translation>
    </message>
</context>
<context>
    <name>PupilCardDelegate</name>
    <message>
        <source>Edit</source>
        <translation>Hariri</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Futa</translation>
    </message>
</context>
<context>
    <name>PupilHistoryDialog</name>
    <message>
        <source>History</source>
        <translation>Historia</translation>
    </message>
    <message>
        <source>Exams</source>
        <translation>Mitihani</translation>
    </message>
    <message>
        <source>Exam</source>
        <translation>Mtihani</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Mwaka</translation>
    </message>
    <message>
        <source>Term</source>
        <translation>Muhula</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Darasa</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Jumla</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Wastani</translation>
    </message>
    <message>
        <source>Grade</source>
        <translation>Daraja</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Nafasi</translation>
    </message>
    <message>
        <source>Average over time</source>
        <translation>Wastani kwa muda</translation>
    </message>
    <message>
        <source>Print Transcript…</source>
        <translation>Chapisha Taarifa ya Matokeo…</translation>
    </message>
    <message>
        <source>Save as PDF…</source>
        <translation>Hifadhi kama PDF…</translation>
    </message>
    <message>
        <source>Save Report Card…</source>
        <translation>Hifadhi Ripoti…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Funga</translation>
    </message>
    <message>
        <source>Print every exam of this pupil on one transcript</source>
        <translation>Chapisha kila mtihani wa mwanafunzi huyu kwenye taarifa moja ya matokeo</translation>
    </message>
    <message>
        <source>Save the transcript as a PDF file</source>
        <translation>Hifadhi taarifa ya matokeo kama faili la PDF</translation>
    </message>
    <message>
        <source>Save this pupil&apos;s report card of the chosen exam as a PDF file</source>
        <translation>Hifadhi ripoti ya mwanafunzi huyu ya mtihani uliochaguliwa kama faili la PDF</translation>
    </message>
    <message>
        <source>The pupil&apos;s exams could not be read</source>
        <translation>Mitihani ya mwanafunzi haikuweza kusomwa</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; &amp;nbsp; No. %2 &amp;nbsp; Sex: %3 &amp;nbsp; %4: %5 &amp;nbsp; Stream: %6</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; &amp;nbsp; Na. %2 &amp;nbsp; Jinsia: %3 &amp;nbsp; %4: %5 &amp;nbsp; Mkondo: %6</translation>
    </message>
    <message>
        <source>Last class</source>
        <translation>Darasa la mwisho</translation>
    </message>
    <message>
        <source>%1, No. %2, Sex: %3, %4: %5, Stream: %6</source>
        <translation>%1, Na. %2, Jinsia: %3, %4: %5, Mkondo: %6</translation>
    </message>
    <message>
        <source>This pupil is no longer in the records.</source>
        <translation>Mwanafunzi huyu hayupo tena kwenye kumbukumbu.</translation>
    </message>
    <message>
        <source>No exam of this pupil has marks yet.</source>
        <translation>Bado hakuna mtihani wa mwanafunzi huyu wenye alama.</translation>
    </message>
    <message>
        <source>Save Transcript PDF</source>
        <translation>Hifadhi Taarifa ya Matokeo kama PDF</translation>
    </message>
    <message>
        <source>Transcript saved</source>
        <translation>Taarifa ya matokeo imehifadhiwa</translation>
    </message>
    <message>
        <source>That exam is no longer in the records</source>
        <translation>Mtihani huo haupo tena kwenye kumbukumbu</translation>
    </message>
    <message>
        <source>The exam could not be read</source>
        <translation>Mtihani haukuweza kusomwa</translation>
    </message>
    <message>
        <source>Save Report Card PDF</source>
        <translation>Hifadhi Ripoti kama PDF</translation>
    </message>
    <message>
        <source>Report card saved</source>
        <translation>Ripoti imehifadhiwa</translation>
    </message>
    <message>
        <source>History of %1</source>
        <translation>Historia ya %1</translation>
    </message>
    <message>
        <source> &amp;nbsp; Left school: %1</source>
        <translation> &amp;nbsp; Aliondoka shuleni: %1</translation>
    </message>
    <message>
        <source>, Left school: %1</source>
        <translation>, Aliondoka shuleni: %1</translation>
    </message>
    <message>
        <source>%1 (current)</source>
        <translation>%1 (wa sasa)</translation>
    </message>
    <message>
        <source>Could not save the file: %1</source>
        <translation>Faili halikuweza kuhifadhiwa: %1</translation>
    </message>
    <message>
        <source>The transcript</source>
        <translation>Taarifa ya matokeo</translation>
    </message>
    <message>
        <source>The transcript could not be built: %1</source>
        <translation>Taarifa ya matokeo haikuweza kutengenezwa: %1</translation>
    </message>
    <message>
        <source>The report card could not be built: %1</source>
        <translation>Ripoti haikuweza kutengenezwa: %1</translation>
    </message>
    <message>
        <source>the pupil has no results in that exam</source>
        <translation>mwanafunzi hana matokeo katika mtihani huo</translation>
    </message>
</context>
<context>
    <name>PupilImport</name>
    <message>
        <source>&quot;%1&quot; is not a column of a pupil list; the columns are %2.</source>
        <translation>&quot;%1&quot; si safuwima ya orodha ya wanafunzi; safuwima ni %2.</translation>
    </message>
    <message>
        <source>the column &quot;%1&quot; is already column %2.</source>
        <translation>safuwima &quot;%1&quot; tayari ni safuwima %2.</translation>
    </message>
    <message>
        <source>the column &quot;%1&quot; is missing.</source>
        <translation>safuwima &quot;%1&quot; haipo.</translation>
    </message>
    <message>
        <source>The file has no pupils below its row of column names.</source>
        <translation>Faili halina wanafunzi chini ya safu yake ya majina ya safuwima.</translation>
    </message>
    <message>
        <source>the first name is missing.</source>
        <translation>jina la kwanza halipo.</translation>
    </message>
    <message>
        <source>the surname is missing.</source>
        <translation>jina la ukoo halipo.</translation>
    </message>
    <message>
        <source>the sex is missing (M or F).</source>
        <translation>jinsia haipo (M au F).</translation>
    </message>
    <message>
        <source>the sex must be M or F, not &quot;%1&quot;.</source>
        <translation>jinsia lazima iwe M au F, si &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>the class is missing.</source>
        <translation>darasa halipo.</translation>
    </message>
    <message>
        <source>there is no class named &quot;%1&quot;.</source>
        <translation>hakuna darasa liitwalo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>%1 has no streams; leave the stream empty.</source>
        <translation>%1 halina mikondo; acha mkondo wazi.</translation>
    </message>
    <message>
        <source>the stream is missing (%1 has %2).</source>
        <translation>mkondo haupo (%1 lina %2).</translation>
    </message>
    <message>
        <source>%1 has no stream &quot;%2&quot; (its streams: %3).</source>
        <translation>%1 halina mkondo &quot;%2&quot; (mikondo yake: %3).</translation>
    </message>
    <message>
        <source>%1 is already registered in %2 (No %3).</source>
        <translation>%1 tayari amesajiliwa katika %2 (Na. %3).</translation>
    </message>
    <message>
        <source>the same pupil is already on row %1.</source>
        <translation>mwanafunzi huyo huyo tayari yuko kwenye safu %1.</translation>
    </message>
</context>
<context>
    <name>PupilListPage</name>
    <message>
        <source>Pupils</source>
        <translation>Wanafunzi</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historia</translation>
    </message>
    <message>
        <source>Every exam of the chosen pupil</source>
        <translation>Kila mtihani wa mwanafunzi aliyechaguliwa</translation>
    </message>
    <message>
        <source>Switch to List and choose a pupil to see every exam they sat</source>
        <translation>Badili kwenda Orodha na uchague mwanafunzi ili kuona kila mtihani aliofanya</translation>
    </message>
    <message>
        <source>Choose a pupil in the list first to see every exam they sat</source>
        <translation>Kwanza chagua mwanafunzi kwenye orodha ili kuona kila mtihani aliofanya</translation>
    </message>
</context>
<context>
    <name>RecordsFilePanel</name>
    <message>
        <source>Restore from Backup…</source>
        <translation>Rejesha kutoka Akiba…</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Jaribu Tena</translation>
    </message>
    <message>
        <source>To put the records back from a backup file, type the recovery code and press Login.</source>
        <translation>Ili kurudisha kumbukumbu kutoka faili la akiba, andika msimbo wa kurejesha kisha ubonyeze Ingia.</translation>
    </message>
    <message>
        <source>This will replace all current data with the backup. Continue?</source>
        <translation>Hii itabadilisha data zote za sasa kwa nakala ya akiba. Uendelee?</translation>
    </message>
    <message>
        <source>Restore failed
</source>
        <translation>Kurejesha kumeshindikana
</translation>
    </message>
    <message>
        <source>The backup was restored, but the records file still cannot be used.</source>
        <translation>Nakala ya akiba imerejeshwa, lakini faili la kumbukumbu bado haliwezi kutumika.</translation>
    </message>
    <message>
        <source>Backup restored successfully</source>
        <translation>Nakala ya akiba imerejeshwa kikamilifu</translation>
    </message>
    <message>
        <source>The records file still cannot be used.</source>
        <translation>Faili la kumbukumbu bado haliwezi kutumika.</translation>
    </message>
    <message>
        <source>Records file: %1</source>
        <translation>Faili la kumbukumbu: %1</translation>
    </message>
</context>
<context>
    <name>RegistrationScreen</name>
    <message>
        <source> Stream </source>
        <translation> Mkondo </translation>
    </message>
    <message>
        <source> | Marks entered</source>
        <translation> | Alama zimeingizwa</translation>
    </message>
    <message>
        <source>Import…</source>
        <translation>Leta…</translation>
    </message>
    <message>
        <source>Register the pupils of a CSV file</source>
        <translation>Sajili wanafunzi wa faili la CSV</translation>
    </message>
    <message>
        <source>Former Pupils…</source>
        <translation>Wanafunzi wa Zamani…</translation>
    </message>
    <message>
        <source>Pupils who left school at a promotion</source>
        <translation>Wanafunzi walioondoka shuleni wakati wa kupandisha darasa</translation>
    </message>
    <message>
        <source>Import Pupils</source>
        <translation>Leta Wanafunzi</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Faili za CSV (*.csv)</translation>
    </message>
    <message>
        <source>No pupils registered</source>
        <translation>Hakuna wanafunzi waliosajiliwa</translation>
    </message>
    <message>
        <source>Register First Pupil</source>
        <translation>Sajili Mwanafunzi wa Kwanza</translation>
    </message>
    <message>
        <source>Class filter</source>
        <translation>Kichujio cha darasa</translation>
    </message>
    <message>
        <source>Show the pupils of one class</source>
        <translation>Onyesha wanafunzi wa darasa moja</translation>
    </message>
    <message>
        <source>Search pupil...</source>
        <translation>Tafuta mwanafunzi...</translation>
    </message>
    <message>
        <source>Register Pupil</source>
        <translation>Sajili Mwanafunzi</translation>
    </message>
    <message>
        <source>The pupils could not be read</source>
        <translation>Wanafunzi hawakuweza kusomwa</translation>
    </message>
    <message>
        <source>All classes</source>
        <translation>Madarasa yote</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 kati ya %2</translation>
    </message>
    <message>
        <source>Delete Pupil</source>
        <translation>Futa Mwanafunzi</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Futa</translation>
    </message>
    <message>
        <source>The pupil was not deleted</source>
        <translation>Mwanafunzi hakufutwa</translation>
    </message>
    <message numerus="yes">
        <source>Import %n pupil(s)</source>
        <translation>
            <numerusform>Leta mwanafunzi %n</numerusform>
            <numerusform>Leta wanafunzi %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pupil(s) imported</source>
        <translation>
            <numerusform>Mwanafunzi %n ameletwa</numerusform>
            <numerusform>Wanafunzi %n wameletwa</numerusform>
        </translation>
    </message>
    <message>
        <source>The import failed and nothing was written: %1</source>
        <translation>Kuleta kumeshindikana na hakuna kilichoandikwa: %1</translation>
    </message>
    <message>
        <source>Delete %1?</source>
        <translation>Futa %1?</translation>
    </message>
</context>
<context>
    <name>RemarkService</name>
    <message>
        <source>A remark can be at most %1 characters; this one has %2.</source>
        <translation>Maoni yanaweza kuwa na herufi zisizozidi %1; haya yana %2.</translation>
    </message>
    <message>
        <source>There is no default remark for the grade &quot;%1&quot;.</source>
        <translation>Hakuna maoni ya chaguo-msingi kwa daraja &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Grade %1: %2</source>
        <translation>Daraja %1: %2</translation>
    </message>
</context>
<context>
    <name>RemarksColumns</name>
    <message>
        <source>default of grade %1</source>
        <translation>chaguo-msingi la daraja %1</translation>
    </message>
    <message>
        <source>Grade</source>
        <translation>Daraja</translation>
    </message>
    <message>
        <source>Class Teacher&apos;s Remark</source>
        <translation>Maoni ya Mwalimu wa Darasa</translation>
    </message>
    <message>
        <source>Head Teacher&apos;s Remark</source>
        <translation>Maoni ya Mwalimu Mkuu</translation>
    </message>
</context>
<context>
    <name>RemarksTab</name>
    <message>
        <source>Class Teacher&apos;s Remark</source>
        <translation>Maoni ya Mwalimu wa Darasa</translation>
    </message>
    <message>
        <source>Head Teacher&apos;s Remark</source>
        <translation>Maoni ya Mwalimu Mkuu</translation>
    </message>
    <message>
        <source>Remarks page</source>
        <translation>Ukurasa wa maoni</translation>
    </message>
    <message>
        <source>Default Remarks by Grade</source>
        <translation>Maoni ya Chaguo-msingi kwa Daraja</translation>
    </message>
    <message>
        <source>Each report card prints the remarks of the pupil&apos;s overall grade until a remark is typed for the pupil in Marks, Remarks. Up to %1 characters each; an empty remark prints nothing.</source>
        <translation>Kila ripoti huchapisha maoni ya daraja la jumla la mwanafunzi mpaka maoni yaandikwe kwa ajili yake katika Alama, Maoni. Hadi herufi %1 kila moja; maoni matupu hayachapishi kitu.</translation>
    </message>
    <message>
        <source>Grade</source>
        <translation>Daraja</translation>
    </message>
    <message>
        <source>Save Remarks</source>
        <translation>Hifadhi Maoni</translation>
    </message>
    <message>
        <source>The remarks could not be read</source>
        <translation>Maoni hayakuweza kusomwa</translation>
    </message>
    <message>
        <source>The remarks were not saved</source>
        <translation>Maoni hayakuhifadhiwa</translation>
    </message>
    <message>
        <source>Remarks not saved
</source>
        <translation>Maoni hayakuhifadhiwa
</translation>
    </message>
    <message>
        <source>Default remarks saved</source>
        <translation>Maoni ya chaguo-msingi yamehifadhiwa</translation>
    </message>
</context>
<context>
    <name>ReopenExamDialog</name>
    <message>
        <source>Reopen Exam</source>
        <translation>Fungua Mtihani Tena</translation>
    </message>
    <message>
        <source>This class</source>
        <translation>Darasa hili</translation>
    </message>
    <message>
        <source>Reopen</source>
        <translation>Fungua Tena</translation>
    </message>
    <message>
        <source>Reopen the exams closed together on %1: %2 and %3?</source>
        <translation>Fungua tena mitihani iliyofungwa pamoja tarehe %1: %2 na %3?</translation>
    </message>
    <message>
        <source>Their marks, positions and remarks become the current ones again, each class takes back its exam&apos;s title, year, term and dates, and the exams the classes started since, with no marks yet, are set aside.</source>
        <translation>Alama, nafasi na maoni yake yanakuwa ya sasa tena, kila darasa linarudisha jina, mwaka, muhula na tarehe za mtihani wake, na mitihani ambayo madarasa yameanza tangu hapo, ambayo bado haina alama, inawekwa kando.</translation>
    </message>
    <message>
        <source>Reopen %1 of %2, closed on %3?</source>
        <translation>Fungua tena %1 ya %2, uliofungwa tarehe %3?</translation>
    </message>
    <message>
        <source>Its marks, positions and remarks become the current ones again, and the class takes back its title, year, term and dates. The current exam, %1, has no marks yet and is set aside.</source>
        <translation>Alama, nafasi na maoni yake yanakuwa ya sasa tena, na darasa linarudisha jina, mwaka, muhula na tarehe zake. Mtihani wa sasa, %1, bado hauna alama na unawekwa kando.</translation>
    </message>
    <message>
        <source> The other classes closed with it stay closed.</source>
        <translation> Madarasa mengine yaliyofungwa pamoja nao yanabaki yamefungwa.</translation>
    </message>
    <message>
        <source>The exams closed together on %1 cannot all be reopened now:</source>
        <translation>Mitihani iliyofungwa pamoja tarehe %1 haiwezi yote kufunguliwa tena sasa:</translation>
    </message>
    <message>
        <source>%1 of %2, closed on %3, cannot be reopened now:</source>
        <translation>%1 ya %2, uliofungwa tarehe %3, hauwezi kufunguliwa tena sasa:</translation>
    </message>
    <message>
        <source>The exam of %1 was reopened: its marks are the current marks again</source>
        <translation>Mtihani wa %1 umefunguliwa tena: alama zake ni alama za sasa tena</translation>
    </message>
    <message>
        <source>The exams of %1 classes were reopened: their marks are the current marks again</source>
        <translation>Mitihani ya madarasa %1 imefunguliwa tena: alama zake ni alama za sasa tena</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 saa %2</translation>
    </message>
    <message numerus="yes">
        <source>Every class closed with it (%n class(es))</source>
        <translation>
            <numerusform>Kila darasa lililofungwa pamoja nao (darasa %n)</numerusform>
            <numerusform>Kila darasa lililofungwa pamoja nao (madarasa %n)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 kati ya %2</translation>
    </message>
    <message numerus="yes">
        <source>%n more class(es)</source>
        <translation>
            <numerusform>darasa %n zaidi</numerusform>
            <numerusform>madarasa %n zaidi</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> %n pupil(s) have no marks in it (none when it closed, or joined the class since).</source>
        <translation>
            <numerusform> Mwanafunzi %n hana alama ndani yake (hakuwa nazo ulipofungwa, au alijiunga na darasa baadaye).</numerusform>
            <numerusform> Wanafunzi %n hawana alama ndani yake (hawakuwa nazo ulipofungwa, au walijiunga na darasa baadaye).</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was reopened: %1</source>
        <translation>Hakuna kilichofunguliwa tena: %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Ghairi</translation>
    </message>
</context>
<context>
    <name>ReportPreview</name>
    <message>
        <source>Results</source>
        <translation>Matokeo</translation>
    </message>
</context>
<context>
    <name>ReportScreen</name>
    <message>
        <source>Could not save %1 in %2: %3</source>
        <translation>%1 haikuweza kuhifadhiwa katika %2: %3</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Inapakia</translation>
    </message>
    <message>
        <source>No data to report</source>
        <translation>Hakuna data ya kuripoti</translation>
    </message>
    <message>
        <source>Register pupils and enter marks first</source>
        <translation>Sajili wanafunzi na uingize alama kwanza</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Darasa</translation>
    </message>
    <message>
        <source>Exam</source>
        <translation>Mtihani</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Hamisha…</translation>
    </message>
    <message>
        <source>Save the results table as a spreadsheet (.xlsx or .csv)</source>
        <translation>Hifadhi jedwali la matokeo kama jedwali la hesabu (.xlsx au .csv)</translation>
    </message>
    <message>
        <source>Save All Classes…</source>
        <translation>Hifadhi Madarasa Yote…</translation>
    </message>
    <message>
        <source>Both documents of every class, into a folder</source>
        <translation>Hati zote mbili za kila darasa, kwenye folda</translation>
    </message>
    <message>
        <source>Class Summary</source>
        <translation>Muhtasari wa Darasa</translation>
    </message>
    <message>
        <source>Report Cards</source>
        <translation>Ripoti za Wanafunzi</translation>
    </message>
    <message>
        <source>Preview the class summary</source>
        <translation>Angalia muhtasari wa darasa</translation>
    </message>
    <message>
        <source>Preview the report card of a pupil</source>
        <translation>Angalia ripoti ya mwanafunzi</translation>
    </message>
    <message>
        <source>Save Class Summary PDF</source>
        <translation>Hifadhi Muhtasari wa Darasa kama PDF</translation>
    </message>
    <message>
        <source>Save the class summary as a PDF file</source>
        <translation>Hifadhi muhtasari wa darasa kama faili la PDF</translation>
    </message>
    <message>
        <source>Print Class Summary</source>
        <translation>Chapisha Muhtasari wa Darasa</translation>
    </message>
    <message>
        <source>Print the class summary</source>
        <translation>Chapisha muhtasari wa darasa</translation>
    </message>
    <message>
        <source>Save Report Cards PDF</source>
        <translation>Hifadhi Ripoti kama PDF</translation>
    </message>
    <message>
        <source>Save every pupil&apos;s report card as one PDF file</source>
        <translation>Hifadhi ripoti ya kila mwanafunzi kama faili moja la PDF</translation>
    </message>
    <message>
        <source>Print Report Cards</source>
        <translation>Chapisha Ripoti</translation>
    </message>
    <message>
        <source>Print every pupil&apos;s report card</source>
        <translation>Chapisha ripoti ya kila mwanafunzi</translation>
    </message>
    <message>
        <source>The results could not be read</source>
        <translation>Matokeo hayakuweza kusomwa</translation>
    </message>
    <message>
        <source>Current exam</source>
        <translation>Mtihani wa sasa</translation>
    </message>
    <message>
        <source>No pupil in this class has marks yet</source>
        <translation>Bado hakuna mwanafunzi wa darasa hili mwenye alama</translation>
    </message>
    <message>
        <source>Saved %1
in %2</source>
        <translation>Imehifadhiwa %1
katika %2</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Fungua Folda</translation>
    </message>
    <message>
        <source>Export Results</source>
        <translation>Hamisha Matokeo</translation>
    </message>
    <message>
        <source>Excel workbook (*.xlsx);;CSV file (*.csv)</source>
        <translation>Kitabu cha Excel (*.xlsx);;Faili la CSV (*.csv)</translation>
    </message>
    <message>
        <source>Choose a file name ending in .xlsx or .csv</source>
        <translation>Chagua jina la faili linaloishia na .xlsx au .csv</translation>
    </message>
    <message>
        <source>the exam is gone</source>
        <translation>mtihani haupo tena</translation>
    </message>
    <message>
        <source>Results exported</source>
        <translation>Matokeo yamehamishwa</translation>
    </message>
    <message>
        <source>Save All Classes</source>
        <translation>Hifadhi Madarasa Yote</translation>
    </message>
    <message>
        <source>The classes could not be read from the records</source>
        <translation>Madarasa hayakuweza kusomwa kutoka kumbukumbu</translation>
    </message>
    <message>
        <source>No pupil in any class has marks yet</source>
        <translation>Bado hakuna mwanafunzi wa darasa lolote mwenye alama</translation>
    </message>
    <message>
        <source>Current exam: %1</source>
        <translation>Mtihani wa sasa: %1</translation>
    </message>
    <message>
        <source>Could not save the file: %1</source>
        <translation>Faili halikuweza kuhifadhiwa: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>faili %n</numerusform>
            <numerusform>faili %n</numerusform>
        </translation>
    </message>
    <message>
        <source>%1.

Stopped after %2 written to %3</source>
        <translation>%1.

Imesimama baada ya %2 kuandikwa katika %3</translation>
    </message>
    <message>
        <source>Cancelled: %1 written to %2</source>
        <translation>Imeghairiwa: %1 zimeandikwa katika %2</translation>
    </message>
    <message>
        <source>%1 written to %2</source>
        <translation>%1 zimeandikwa katika %2</translation>
    </message>
    <message>
        <source>The class summary</source>
        <translation>Muhtasari wa darasa</translation>
    </message>
    <message>
        <source>The report cards</source>
        <translation>Ripoti za wanafunzi</translation>
    </message>
    <message>
        <source>The class summary could not be built: %1</source>
        <translation>Muhtasari wa darasa haukuweza kutengenezwa: %1</translation>
    </message>
    <message>
        <source>The report cards could not be built: %1</source>
        <translation>Ripoti za wanafunzi hazikuweza kutengenezwa: %1</translation>
    </message>
    <message>
        <source>Term result: %1 - %2</source>
        <translation>Matokeo ya muhula: %1 - %2</translation>
    </message>
    <message>
        <source>Year result: %1</source>
        <translation>Matokeo ya mwaka: %1</translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Setup tabs</source>
        <translation>Vichupo vya mipangilio</translation>
    </message>
    <message>
        <source>School Profile</source>
        <translation>Taarifa za Shule</translation>
    </message>
    <message>
        <source>Classes</source>
        <translation>Madarasa</translation>
    </message>
    <message>
        <source>Streams</source>
        <translation>Mikondo</translation>
    </message>
    <message>
        <source>Subjects</source>
        <translation>Masomo</translation>
    </message>
    <message>
        <source>Backup &amp; Email</source>
        <translation>Akiba na Barua Pepe</translation>
    </message>
    <message>
        <source>Promote Pupils</source>
        <translation>Pandisha Wanafunzi</translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation>Maoni</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Mwaka</translation>
    </message>
</context>
<context>
    <name>SheetGrid</name>
    <message>
        <source>Discard</source>
        <translation>Tupa</translation>
    </message>
    <message>
        <source>Choose a class</source>
        <translation>Chagua darasa</translation>
    </message>
    <message>
        <source>No pupils are registered in this class</source>
        <translation>Hakuna wanafunzi waliosajiliwa katika darasa hili</translation>
    </message>
    <message>
        <source>%1 changed, not saved yet</source>
        <translation>Mabadiliko ya %1 bado hayajahifadhiwa</translation>
    </message>
</context>
<context>
    <name>StreamsTab</name>
    <message>
        <source>No streams. Add one.</source>
        <translation>Hakuna mikondo. Ongeza mmoja.</translation>
    </message>
    <message>
        <source>The streams could not be read</source>
        <translation>Mikondo haikuweza kusomwa</translation>
    </message>
    <message>
        <source>The stream was not added</source>
        <translation>Mkondo haukuongezwa</translation>
    </message>
    <message>
        <source>The stream was not renamed</source>
        <translation>Jina la mkondo halikubadilishwa</translation>
    </message>
    <message>
        <source>Delete stream &quot;%1&quot;?</source>
        <translation>Futa mkondo &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Delete Stream</source>
        <translation>Futa Mkondo</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Futa</translation>
    </message>
    <message>
        <source>The stream was not deleted</source>
        <translation>Mkondo haukufutwa</translation>
    </message>
</context>
<context>
    <name>StructureRow</name>
    <message>
        <source>Edit</source>
        <translation>Hariri</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Futa</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Peleka Juu</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Peleka juu</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Peleka Chini</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Peleka chini</translation>
    </message>
    <message>
        <source>Drag to reorder</source>
        <translation>Buruta ili kupanga upya</translation>
    </message>
</context>
<context>
    <name>StudentForm</name>
    <message>
        <source>Edit Pupil</source>
        <translation>Hariri Mwanafunzi</translation>
    </message>
    <message>
        <source>Register Pupil</source>
        <translation>Sajili Mwanafunzi</translation>
    </message>
    <message>
        <source>Personal Information page</source>
        <translation>Ukurasa wa taarifa binafsi</translation>
    </message>
    <message>
        <source>Personal Information</source>
        <translation>Taarifa Binafsi</translation>
    </message>
    <message>
        <source>First Name *</source>
        <translation>Jina la Kwanza *</translation>
    </message>
    <message>
        <source>Middle Name</source>
        <translation>Jina la Kati</translation>
    </message>
    <message>
        <source>Surname *</source>
        <translation>Jina la Ukoo *</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>Mwanamume</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>Mwanamke</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>Jinsia</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Darasa</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Mkondo</translation>
    </message>
    <message>
        <source>Save Changes</source>
        <translation>Hifadhi Mabadiliko</translation>
    </message>
    <message>
        <source>The streams of this class could not be read</source>
        <translation>Mikondo ya darasa hili haikuweza kusomwa</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Sajili</translation>
    </message>
    <message>
        <source>The changes were not saved</source>
        <translation>Mabadiliko hayakuhifadhiwa</translation>
    </message>
    <message>
        <source>The pupil was not registered</source>
        <translation>Mwanafunzi hakusajiliwa</translation>
    </message>
    <message>
        <source>%1 registered as No. %2 in %3</source>
        <translation>%1 amesajiliwa kama Na. %2 katika %3</translation>
    </message>
    <message>
        <source>no class</source>
        <translation>hakuna darasa</translation>
    </message>
    <message>
        <source>Stream %1</source>
        <translation>Mkondo %1</translation>
    </message>
</context>
<context>
    <name>StudentService</name>
    <message>
        <source>First Name and Surname are required</source>
        <translation>Jina la Kwanza na Jina la Ukoo vinahitajika</translation>
    </message>
    <message>
        <source>so far</source>
        <translation>hadi sasa</translation>
    </message>
    <message>
        <source>leaves its class</source>
        <translation>anaondoka katika darasa lake</translation>
    </message>
    <message>
        <source>moves to </source>
        <translation>anahamia </translation>
    </message>
    <message>
        <source>The marks entered %1 will be removed when this pupil %2.</source>
        <translation>Alama zilizoingizwa %1 zitaondolewa mwanafunzi huyu %2.</translation>
    </message>
    <message>
        <source>without a class</source>
        <translation>bila darasa</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already registered %2 as No. %3. Is this another pupil with the same name?</source>
        <translation>&quot;%1&quot; tayari amesajiliwa %2 kama Na. %3. Je, huyu ni mwanafunzi mwingine mwenye jina hilo hilo?</translation>
    </message>
</context>
<context>
    <name>SubjectRemoval</name>
    <message>
        <source>Delete &quot;%1&quot;?</source>
        <translation>Futa &quot;%1&quot;?</translation>
    </message>
    <message>
        <source> No marks have been entered for it.</source>
        <translation> Hakuna alama zilizoingizwa kwa somo hili.</translation>
    </message>
    <message>
        <source> It holds </source>
        <translation> Lina </translation>
    </message>
    <message>
        <source>, which will be removed; the class&apos;s totals, averages and positions are then worked out again without this subject.</source>
        <translation>, ambazo zitaondolewa; kisha jumla, wastani na nafasi za darasa zitakokotolewa upya bila somo hili.</translation>
    </message>
</context>
<context>
    <name>SubjectsTab</name>
    <message>
        <source>No subjects. Add one.</source>
        <translation>Hakuna masomo. Ongeza moja.</translation>
    </message>
    <message>
        <source>The subjects could not be read</source>
        <translation>Masomo hayakuweza kusomwa</translation>
    </message>
    <message>
        <source>The new subject order was not saved</source>
        <translation>Mpangilio mpya wa masomo haukuhifadhiwa</translation>
    </message>
    <message>
        <source>The subject was not added</source>
        <translation>Somo halikuongezwa</translation>
    </message>
    <message>
        <source>The subject was not renamed</source>
        <translation>Jina la somo halikubadilishwa</translation>
    </message>
    <message>
        <source>The subject was not deleted</source>
        <translation>Somo halikufutwa</translation>
    </message>
    <message>
        <source>Delete Subject</source>
        <translation>Futa Somo</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Futa</translation>
    </message>
</context>
<context>
    <name>TermCard</name>
    <message>
        <source>Term %1</source>
        <translation>Muhula %1</translation>
    </message>
    <message>
        <source>Term Name</source>
        <translation>Jina la Muhula</translation>
    </message>
    <message>
        <source>Weight in the Year</source>
        <translation>Uzito katika Mwaka</translation>
    </message>
    <message>
        <source>equal</source>
        <translation>sawa</translation>
    </message>
    <message>
        <source>Term Closes</source>
        <translation>Muhula Unafungwa</translation>
    </message>
    <message>
        <source>Next Term Opens</source>
        <translation>Muhula Ujao Unafunguliwa</translation>
    </message>
    <message>
        <source>dd/mm/yyyy</source>
        <translation>dd/mm/yyyy</translation>
    </message>
    <message>
        <source>Move Term Up</source>
        <translation>Peleka Muhula Juu</translation>
    </message>
    <message>
        <source>Move Term Down</source>
        <translation>Peleka Muhula Chini</translation>
    </message>
    <message>
        <source>Remove Term</source>
        <translation>Ondoa Muhula</translation>
    </message>
    <message>
        <source>Exam Title</source>
        <translation>Jina la Mtihani</translation>
    </message>
    <message>
        <source>Short Title</source>
        <translation>Jina Fupi</translation>
    </message>
    <message>
        <source>Weight in the Term</source>
        <translation>Uzito katika Muhula</translation>
    </message>
    <message>
        <source>Add Exam</source>
        <translation>Ongeza Mtihani</translation>
    </message>
    <message>
        <source>%1, exam %2</source>
        <translation>%1, mtihani %2</translation>
    </message>
    <message>
        <source>from the title</source>
        <translation>kutoka kwenye jina</translation>
    </message>
    <message>
        <source>Year&apos;s Result</source>
        <translation>Matokeo ya Mwaka</translation>
    </message>
    <message>
        <source>This exam alone makes the year&apos;s result</source>
        <translation>Mtihani huu peke yake ndio matokeo ya mwaka</translation>
    </message>
    <message>
        <source>Move Exam Up</source>
        <translation>Peleka Mtihani Juu</translation>
    </message>
    <message>
        <source>Move Exam Down</source>
        <translation>Peleka Mtihani Chini</translation>
    </message>
    <message>
        <source>Remove Exam</source>
        <translation>Ondoa Mtihani</translation>
    </message>
    <message>
        <source>The weight of %1 in the year must be a number, such as 50; leave it empty for equal terms.</source>
        <translation>Uzito wa %1 katika mwaka lazima uwe namba, kama 50; uache wazi kwa mihula yenye uzito sawa.</translation>
    </message>
    <message>
        <source>The weight of &quot;%1&quot; in %2 must be a number, such as 40; leave it empty for equal exams.</source>
        <translation>Uzito wa &quot;%1&quot; katika %2 lazima uwe namba, kama 40; uache wazi kwa mitihani yenye uzito sawa.</translation>
    </message>
    <message>
        <source>closing date</source>
        <translation>tarehe ya kufunga</translation>
    </message>
    <message>
        <source>opening date</source>
        <translation>tarehe ya kufungua</translation>
    </message>
</context>
<context>
    <name>TextLimits</name>
    <message>
        <source>Up to %1 characters</source>
        <translation>Hadi herufi %1</translation>
    </message>
</context>
<context>
    <name>TrendChart</name>
    <message>
        <source>School mean</source>
        <translation>Wastani wa shule</translation>
    </message>
    <message>
        <source>Class mean</source>
        <translation>Wastani wa darasa</translation>
    </message>
    <message>
        <source>No exams to show.</source>
        <translation>Hakuna mitihani ya kuonyesha.</translation>
    </message>
    <message numerus="yes">
        <source>%1 over %n exam(s): </source>
        <translation>
            <numerusform>%1 katika mtihani %n: </numerusform>
            <numerusform>%1 katika mitihani %n: </numerusform>
        </translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Wastani</translation>
    </message>
</context>
<context>
    <name>YearTab</name>
    <message>
        <source>Year page</source>
        <translation>Ukurasa wa Mwaka</translation>
    </message>
    <message>
        <source>Add Term</source>
        <translation>Ongeza Muhula</translation>
    </message>
    <message>
        <source>Term %1</source>
        <translation>Muhula %1</translation>
    </message>
    <message>
        <source>Weights are shares: 40 and 60, or 1 and 2, work alike; an empty weight counts like the others. Dates are day/month/year. A short title (at most %1 characters) is what charts print under an exam; an empty one is made from the title.</source>
        <translation>Uzito ni mgawanyo: 40 na 60, au 1 na 2, hufanya kazi sawa; uzito ulioachwa wazi huhesabiwa kama mingine. Tarehe ni siku/mwezi/mwaka. Jina fupi (herufi %1 zaidi) ndilo chati huandika chini ya mtihani; likiachwa wazi hutengenezwa kutoka kwenye jina.</translation>
    </message>
    <message>
        <source>Start from:</source>
        <translation>Anza na:</translation>
    </message>
    <message>
        <source>Tanzanian two-term year</source>
        <translation>Mwaka wa mihula miwili wa Tanzania</translation>
    </message>
    <message>
        <source>Kenyan three-term year</source>
        <translation>Mwaka wa mihula mitatu wa Kenya</translation>
    </message>
    <message>
        <source>Fill the form with this calendar; nothing is kept until Save Year</source>
        <translation>Jaza fomu kwa kalenda hii; hakuna kinachohifadhiwa hadi Hifadhi Mwaka</translation>
    </message>
    <message>
        <source>Undo Changes</source>
        <translation>Tengua Mabadiliko</translation>
    </message>
    <message>
        <source>Put back the calendar as it was last saved</source>
        <translation>Rudisha kalenda kama ilivyohifadhiwa mara ya mwisho</translation>
    </message>
    <message>
        <source>Save Year</source>
        <translation>Hifadhi Mwaka</translation>
    </message>
    <message>
        <source>Keep the whole calendar (Enter or Ctrl+S)</source>
        <translation>Hifadhi kalenda yote (Enter au Ctrl+S)</translation>
    </message>
    <message>
        <source>The school&apos;s calendar could not be read</source>
        <translation>Kalenda ya shule haikuweza kusomwa</translation>
    </message>
    <message>
        <source>The year was not saved</source>
        <translation>Mwaka haukuhifadhiwa</translation>
    </message>
    <message>
        <source>Year saved</source>
        <translation>Mwaka umehifadhiwa</translation>
    </message>
    <message>
        <source>Unsaved Changes</source>
        <translation>Mabadiliko Hayajahifadhiwa</translation>
    </message>
    <message>
        <source>The changes to the school&apos;s year are not saved. Leave and lose them?</source>
        <translation>Mabadiliko ya mwaka wa shule hayajahifadhiwa. Uondoke na kuyapoteza?</translation>
    </message>
    <message>
        <source>Discard Changes</source>
        <translation>Tupa Mabadiliko</translation>
    </message>
    <message>
        <source>Changes not saved</source>
        <translation>Mabadiliko hayajahifadhiwa</translation>
    </message>
    <message>
        <source>The year&apos;s result is made from the terms&apos; weights.</source>
        <translation>Matokeo ya mwaka yanatokana na uzito wa mihula.</translation>
    </message>
    <message>
        <source>The year&apos;s result is that of &quot;%1&quot; of %2 alone.</source>
        <translation>Matokeo ya mwaka ni yale ya &quot;%1&quot; wa %2 peke yake.</translation>
    </message>
    <message>
        <source>The year has no terms yet: start from a calendar above or add a term.</source>
        <translation>Mwaka bado hauna mihula: anza na kalenda iliyo juu au ongeza muhula.</translation>
    </message>
</context>
</TS>

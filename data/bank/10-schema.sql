-- Question bank "Tarvex-Prelo.mdb": every table the exam application reads or writes.
--
-- Type conventions:
--   INTEGER  whole numbers; flags and yes/no switches are stored as 0 / 1
--            (statements test "= 1" and "<> 0", so true is always 1, never -1).
--   REAL     twip coordinates and sizes.
--   TEXT     short texts and long texts alike; dates as 'YYYY-MM-DD', times as 'HH:MM:SS'.
-- Column order matters where rows are read by position or inserted without a
-- column list (DragNDrop, Testlet_ScmQus, Testlet_ScSubQus, TvwAnsSelected,
-- user_font); keep it when changing this file.
-- Names that users and authors type (user names, category names, kind codes,
-- control kinds) compare without regard to letter case, as the queries expect.

------------------------------------------------------------------------------
-- Configuration
------------------------------------------------------------------------------

-- The exam configuration: exactly one row, [Index] = 1.
CREATE TABLE AdminConfig (
    [Index]        INTEGER NOT NULL DEFAULT 1,
    ExamName       TEXT    NOT NULL,
    Etype          TEXT    NOT NULL DEFAULT 'B' COLLATE NOCASE,  -- 'L' linear, 'A' adaptive, 'B' both
    NofQues        INTEGER NOT NULL DEFAULT 60,
    PassPercentage INTEGER NOT NULL,
    MaxScore       INTEGER NOT NULL,
    MaxTime        INTEGER NOT NULL,                             -- minutes
    LearnMode      INTEGER NOT NULL DEFAULT 1,
    ExamMode       INTEGER NOT NULL DEFAULT 1,
    SimulatorMode  INTEGER NOT NULL DEFAULT 0,
    BeginScore     INTEGER NOT NULL DEFAULT 1,
    IntScore       INTEGER NOT NULL DEFAULT 2,
    ExpScore       INTEGER NOT NULL DEFAULT 3,
    Previous       INTEGER NOT NULL DEFAULT 1,
    Review         INTEGER NOT NULL DEFAULT 1,
    Exams          INTEGER NOT NULL DEFAULT 1
);

-- The factory defaults of AdminConfig ("Show Default"): exactly one row, [Index] = 1.
CREATE TABLE AdminDef (
    [Index]           INTEGER NOT NULL DEFAULT 1,
    ExamNameDef       TEXT    NOT NULL,
    EtypeDef          TEXT    NOT NULL DEFAULT 'B' COLLATE NOCASE,
    NofQuesDef        INTEGER NOT NULL DEFAULT 60,
    PassPercentageDef INTEGER NOT NULL,
    MaxScoreDef       INTEGER NOT NULL,
    MaxTimeDef        INTEGER NOT NULL,
    LearnModeDef      INTEGER NOT NULL DEFAULT 1,
    ExamModeDef       INTEGER NOT NULL DEFAULT 1,
    SimulatorModeDef  INTEGER NOT NULL DEFAULT 0,
    BeginScoreDef     INTEGER NOT NULL DEFAULT 1,
    IntScoreDef       INTEGER NOT NULL DEFAULT 2,
    ExpScoreDef       INTEGER NOT NULL DEFAULT 3,
    PreviousDef       INTEGER NOT NULL DEFAULT 1,
    ReviewDef         INTEGER NOT NULL DEFAULT 1,
    ExamsDef          INTEGER NOT NULL DEFAULT 1
);

-- Font size (11..15) of the exam window's question texts: exactly one row;
-- read as the first column of "select * from user_font".
CREATE TABLE user_font (
    font_size INTEGER NOT NULL DEFAULT 12
);

-- The candidates who can log in. Sign-up writes 'NA' into Email and Phone.
CREATE TABLE [User] (
    Uname TEXT NOT NULL COLLATE NOCASE,
    Name  TEXT NOT NULL,
    Email TEXT NOT NULL DEFAULT 'NA',
    Phone TEXT NOT NULL DEFAULT 'NA'
);
CREATE INDEX User_Uname ON [User] (Uname);

------------------------------------------------------------------------------
-- Authored questions: categories, questions and the options of choice questions
------------------------------------------------------------------------------

-- Categories a question belongs to; CatName is looked up by name, so it is distinct.
CREATE TABLE Categories (
    [Index] INTEGER NOT NULL PRIMARY KEY,
    CatName TEXT    NOT NULL UNIQUE COLLATE NOCASE
);

-- One row per question. QType is the kind code ('S', 'M', 'DT', 'DT1', 'DT2',
-- 'F1', 'F2', 'HS', 'TW', 'TL', 'SML', 'SIM'); DiffLevel 1 beginner,
-- 2 intermediate, 3 expert; 'NA' in ExhibitPath or Expln means none.
-- The bank test (exam/bank/tests/BankFairnessTest.cpp) holds every question to
-- these rules: no two question texts nearly the same; an explanation for each;
-- multiple-choice texts end with "(Choose two.)" (three, four ...) and mark
-- exactly that many options; single-choice items mark one key, which is the
-- longest option in at most a third of them and never more than 30 % longer
-- than the longest distractor; in single-choice questions, multiple-choice
-- questions and the sub-questions of testlets and simlets alike, each of the
-- first four options is a key in at least one item in eight. No item may
-- state the key of another: no two
-- questions ask for the same fact (their keys, compared as sets of terms with
-- masks and prefix lengths as one value, state the same while their texts
-- speak of the same things), and no question text, picture or lab description
-- states another question's key. Every key (its words and values that the
-- other options lack, its whole text, a command with its numbers left open,
-- the keys of an item together) is searched in every text a candidate reads of
-- every other question, explanations and the lab diagram's device details
-- included, and in the lab diagram of its own question; a hit fails unless the
-- test's table of accepted overlaps lists it with its reason. What an
-- explanation quotes from a show
-- command (texts in double quotes, and the addresses it says the command
-- lists) must be what the console prints for the question's lab.
-- data/bank/facts.txt tags the fact each listed item asks and the words that
-- tell it: one item asks each fact, and no other text a candidate reads in a
-- test (stems, options, labels, pictures, the network diagram, explanations)
-- tells it; it also tags what explanations claim the console does, which the
-- console must bear out. No blank's line of a drag-into-blanks question holds
-- a word of a label's family ("listens", "Listening"), no text speaks of a
-- maker or a product family, and every hardware address in the data is
-- locally administered.
CREATE TABLE Questions (
    QId         INTEGER NOT NULL PRIMARY KEY,
    CatInd      INTEGER NOT NULL,
    QName       TEXT    NOT NULL,
    QType       TEXT    NOT NULL COLLATE NOCASE,
    ExhibitPath TEXT    NOT NULL DEFAULT 'NA',
    Expln       TEXT    NOT NULL DEFAULT 'NA',
    DiffLevel   INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX Questions_CatInd ON Questions (CatInd);

-- The options of single- and multiple-choice questions; ascending [Index] is
-- the authored order; CorrectAns 1 marks a correct option.
CREATE TABLE Answers (
    QId        INTEGER NOT NULL,
    [Index]    INTEGER NOT NULL,
    Answer     TEXT    NOT NULL,
    CorrectAns INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (QId, [Index])
);

------------------------------------------------------------------------------
-- Working tables of the current test, bookmarks and the customised question set
------------------------------------------------------------------------------

-- The questions of the current test in test order ([Index] 1..n) with their state flags.
CREATE TABLE QuestIds (
    [Index]    INTEGER NOT NULL,
    QId        INTEGER NOT NULL,
    Attempted  INTEGER NOT NULL DEFAULT 0,
    Bookmarked INTEGER NOT NULL DEFAULT 0,
    Incorrect  INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX QuestIds_QId ON QuestIds (QId);
CREATE INDEX QuestIds_Index ON QuestIds ([Index]);

-- The display order of the options of the current test's choice questions:
-- a running [Index] over the table, the Answers.[Index] shown, and the question.
CREATE TABLE AnsIds (
    [Index] INTEGER NOT NULL,
    AnsId   INTEGER NOT NULL,
    Qid     INTEGER NOT NULL
);
CREATE INDEX AnsIds_Qid ON AnsIds (Qid, [Index]);

-- The options the candidate ticked: one row per ticked Answers.[Index].
CREATE TABLE AnsSelected (
    QId    INTEGER NOT NULL,
    Answer INTEGER NOT NULL
);
CREATE INDEX AnsSelected_QId ON AnsSelected (QId);

-- Learn Mode bookmarks, kept across tests; rows with Deleted = 1 go when an exam ends.
CREATE TABLE BookMark (
    QId     INTEGER NOT NULL,
    Deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX BookMark_QId ON BookMark (QId);

-- Bookmarks of the running Exam Mode test.
CREATE TABLE BookMarkExam (
    QId INTEGER NOT NULL
);
CREATE INDEX BookMarkExam_QId ON BookMarkExam (QId);

-- The questions of the categories chosen in the customisation window.
CREATE TABLE Cust_Ques (
    Qid    INTEGER NOT NULL,
    catind INTEGER NOT NULL
);
CREATE INDEX Cust_Ques_Qid ON Cust_Ques (Qid);

-- One row per saved result; FileName is the base name of its ".erf" file in "results".
CREATE TABLE ResultsBrief (
    [Index]       INTEGER NOT NULL,
    CandidateName TEXT    NOT NULL,
    UserName      TEXT    NOT NULL COLLATE NOCASE,
    ExamName      TEXT    NOT NULL,
    ExDate        TEXT    NOT NULL,   -- 'YYYY-MM-DD'
    ExTime        TEXT    NOT NULL,   -- 'HH:MM:SS'
    Score         INTEGER NOT NULL,
    PassScore     INTEGER NOT NULL,
    MaxScore      INTEGER NOT NULL,
    Percentage    INTEGER NOT NULL,
    Result        TEXT    NOT NULL,   -- 'Pass' or 'Fail'
    FileName      TEXT    NOT NULL COLLATE NOCASE
);
CREATE INDEX ResultsBrief_UserName ON ResultsBrief (UserName, [Index]);
CREATE INDEX ResultsBrief_FileName ON ResultsBrief (FileName);

------------------------------------------------------------------------------
-- Drag into blanks ('DT'), picture drag-and-drop ('DT1'), matching ('DT2')
------------------------------------------------------------------------------

-- Drag-into-blanks rows: row k is option k and, when dispcoranssrno <> 0, blank k.
-- AnsRnd holds the stored option order, AnsSel the option dropped into blank k.
CREATE TABLE dragdroptype (
    QID            INTEGER NOT NULL,
    AnsSrNo        INTEGER NOT NULL,
    Answer         TEXT    NOT NULL,
    AnsCtlVisible  INTEGER NOT NULL DEFAULT 1,
    AnsRnd         INTEGER DEFAULT 0,
    AnsSel         INTEGER NOT NULL DEFAULT 0,
    dispcoranssrno INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX dragdroptype_QID ON dragdroptype (QID, AnsSrNo);

-- Picture drag-and-drop rows: row k is option k and, when Dispcoranssrno <> 0, placeholder k.
CREATE TABLE DragDropType1 (
    QID            INTEGER NOT NULL,
    AnsSrNo        INTEGER NOT NULL,
    Answer         TEXT    NOT NULL,
    AnsCtlVisible  INTEGER NOT NULL DEFAULT 1,
    AnsRnd         INTEGER DEFAULT 0,
    AnsSel         INTEGER NOT NULL DEFAULT 0,
    Dispcoranssrno INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX DragDropType1_QID ON DragDropType1 (QID, AnsSrNo);

-- Matching rows, one per option-target pair. Question and Answer must stay the
-- second and third columns: the label sizing reads them by position.
CREATE TABLE DragNDrop (
    QId            INTEGER NOT NULL,
    Question       TEXT    NOT NULL,
    Answer         TEXT    NOT NULL,
    AnsSrNo        INTEGER NOT NULL,
    Quesctlvisible INTEGER NOT NULL DEFAULT 1,
    Ansctlvisible  INTEGER NOT NULL DEFAULT 1,
    AnsCor         INTEGER NOT NULL DEFAULT 0,
    AnsSel         INTEGER NOT NULL DEFAULT 0,
    AnsRand        INTEGER DEFAULT 0,
    [Index]        INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX DragNDrop_QId ON DragNDrop (QId, AnsSrNo);

-- Placeholder positions (twips) of picture drag-and-drop questions; Ctltype 'Label'.
CREATE TABLE coordinates (
    Qid        INTEGER NOT NULL,
    Ctltype    TEXT    NOT NULL COLLATE NOCASE,
    CtlVisible INTEGER NOT NULL DEFAULT 1,
    CtlTop     REAL    NOT NULL DEFAULT 0,
    CtlLeft    REAL    NOT NULL DEFAULT 0,
    CtlHeight  REAL    NOT NULL DEFAULT 0,
    CtlWidth   REAL    NOT NULL DEFAULT 0
);
CREATE INDEX coordinates_Qid ON coordinates (Qid);

-- Picture (and lab) of a picture question: serves 'F2' and 'DT1'; 'NA' = no lab.
CREATE TABLE Type1ImagePath (
    Qid           INTEGER NOT NULL,
    ImgPathType1  TEXT    NOT NULL,
    QName         TEXT    NOT NULL DEFAULT 'NA',
    conf_filepath TEXT    NOT NULL DEFAULT 'NA'
);
CREATE INDEX Type1ImagePath_Qid ON Type1ImagePath (Qid);

------------------------------------------------------------------------------
-- Fill in the blank on text ('F1') and on a picture ('F2')
------------------------------------------------------------------------------

-- One row per blank of a text question; AnsSel is the typed text, NULL when never saved.
CREATE TABLE FillNBlankType1 (
    QID           INTEGER NOT NULL,
    AnsSrNo       INTEGER NOT NULL,
    Answer        TEXT    NOT NULL,
    AnsSel        TEXT,
    AnsCtlVisible INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX FillNBlankType1_QID ON FillNBlankType1 (QID, AnsSrNo);

-- One row per text box of a picture question; AnsSel as in FillNBlankType1.
CREATE TABLE FillNBlankType2 (
    QID        INTEGER NOT NULL,
    AnsSrNo    INTEGER NOT NULL,
    Answer     TEXT    NOT NULL,
    AnsSel     TEXT,
    CtlVisible INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX FillNBlankType2_QID ON FillNBlankType2 (QID, AnsSrNo);

-- Text-box positions ('TextBox') and the picture-box size ('PictureBox') of
-- picture fill-in questions, in twips.
CREATE TABLE Coordinates1 (
    Qid        INTEGER NOT NULL,
    Ctltype    TEXT    NOT NULL COLLATE NOCASE,
    CtlVisible INTEGER NOT NULL DEFAULT 1,
    CtlTop     REAL    NOT NULL DEFAULT 0,
    CtlLeft    REAL    NOT NULL DEFAULT 0,
    CtlHeight  REAL    NOT NULL DEFAULT 0,
    CtlWidth   REAL    NOT NULL DEFAULT 0
);
CREATE INDEX Coordinates1_Qid ON Coordinates1 (Qid);

------------------------------------------------------------------------------
-- Hotspot ('HS')
------------------------------------------------------------------------------

-- Per hotspot question: the 'PictureBox' row (picture and its box size) and the
-- 'Image' row (correct area: left, top, and right/bottom EDGES in CtlWidth/CtlHeight).
CREATE TABLE ImgCoord (
    QID       INTEGER NOT NULL,
    CtlType   TEXT    NOT NULL COLLATE NOCASE,
    CtlPath   TEXT    NOT NULL DEFAULT 'NA',
    CtlLeft   REAL    NOT NULL DEFAULT 0,
    CtlTop    REAL    NOT NULL DEFAULT 0,
    CtlWidth  REAL    NOT NULL DEFAULT 0,
    CtlHeight REAL    NOT NULL DEFAULT 0
);
CREATE INDEX ImgCoord_QID ON ImgCoord (QID);

-- The marker the candidate placed on a hotspot question and its verdict (AnsCor 1 = right).
CREATE TABLE HsIconCoord (
    CtlName   TEXT    NOT NULL,
    CtlType   TEXT    NOT NULL COLLATE NOCASE,
    CtlTop    REAL    NOT NULL,
    CtlLeft   REAL    NOT NULL,
    CtlWidth  REAL    NOT NULL,
    CtlHeight REAL    NOT NULL,
    QID       INTEGER NOT NULL,
    CtlPath   TEXT    NOT NULL,
    AnsCor    INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX HsIconCoord_QID ON HsIconCoord (QID);

------------------------------------------------------------------------------
-- Tree view ('TW')
------------------------------------------------------------------------------

-- Tree nodes: Parentnodeid 0 for a top-level node, else the top-level Nodeid;
-- parents are stored before their children.
CREATE TABLE NodeQus (
    Qid          INTEGER NOT NULL,
    Parentnodeid INTEGER NOT NULL DEFAULT 0,
    Nodeid       INTEGER NOT NULL,
    NodeName     TEXT    NOT NULL
);
CREATE INDEX NodeQus_Qid ON NodeQus (Qid);

-- The answers of a tree question and the second-level node each belongs under.
CREATE TABLE NodeAns (
    QId        INTEGER NOT NULL,
    AnsId      INTEGER NOT NULL,
    LinkNodeId INTEGER NOT NULL,
    NodeAnswer TEXT    NOT NULL
);
CREATE INDEX NodeAns_QId ON NodeAns (QId);

-- The answers the candidate placed; inserted without a column list, so exactly
-- these three columns in this order.
CREATE TABLE TvwAnsSelected (
    Qid        INTEGER NOT NULL,
    LinkNodeid INTEGER NOT NULL,
    AnsId      INTEGER NOT NULL
);
CREATE INDEX TvwAnsSelected_Qid ON TvwAnsSelected (Qid);

------------------------------------------------------------------------------
-- Testlets ('TL')
------------------------------------------------------------------------------

-- One row per testlet. Columns 2..4 are read by position: scenario text,
-- number of sub-questions (1..4), scenario picture or 'NA'.
CREATE TABLE Testlet_ScmQus (
    Qid      INTEGER NOT NULL,
    Scenario TEXT    NOT NULL,
    NoofQus  INTEGER NOT NULL,
    Exp_Path TEXT    NOT NULL DEFAULT 'NA'
);
CREATE INDEX Testlet_ScmQus_Qid ON Testlet_ScmQus (Qid);

-- One row per testlet sub-question. The first three columns are read by
-- position: SubQid, SubQname, subqtype ('S' or 'M'); score 1 = answered right.
CREATE TABLE Testlet_ScSubQus (
    SubQid   INTEGER NOT NULL,
    SubQname TEXT    NOT NULL,
    subqtype TEXT    NOT NULL COLLATE NOCASE,
    Qid      INTEGER NOT NULL,
    score    INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX Testlet_ScSubQus_Qid ON Testlet_ScSubQus (Qid, SubQid);

-- Options of testlet sub-questions; AnsSel 0 = not chosen, else the row's AnsId;
-- CorrectAns 1 = correct.
CREATE TABLE Testlet_ScAns (
    Qid        INTEGER NOT NULL,
    SubQid     INTEGER NOT NULL,
    AnsId      INTEGER NOT NULL,
    Answer     TEXT    NOT NULL,
    AnsSel     INTEGER NOT NULL DEFAULT 0,
    CorrectAns INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX Testlet_ScAns_Qid ON Testlet_ScAns (Qid, SubQid, AnsId);

------------------------------------------------------------------------------
-- Simlets ('SML')
------------------------------------------------------------------------------

-- One row per simlet: task text, the lab file in "userconf_files", number of sub-questions.
CREATE TABLE Simlet_Mqus (
    Qid      INTEGER NOT NULL,
    QName    TEXT    NOT NULL,
    Exp_Conf TEXT    NOT NULL,
    noofqus  INTEGER NOT NULL
);
CREATE INDEX Simlet_Mqus_Qid ON Simlet_Mqus (Qid);

-- One row per simlet sub-question; SQtype 'S' or 'M'; Score 1 = answered right.
CREATE TABLE Simlet_SubQus (
    Qid      INTEGER NOT NULL,
    SubQid   INTEGER NOT NULL,
    SubQname TEXT    NOT NULL,
    SQtype   TEXT    NOT NULL COLLATE NOCASE,
    Score    INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX Simlet_SubQus_Qid ON Simlet_SubQus (Qid, SubQid);

-- Options of simlet sub-questions, stored in display order; as Testlet_ScAns.
CREATE TABLE Simlet_Ans (
    Qid        INTEGER NOT NULL,
    SubQid     INTEGER NOT NULL,
    AnsId      INTEGER NOT NULL,
    Answer     TEXT    NOT NULL,
    AnsSel     INTEGER NOT NULL DEFAULT 0,
    CorrectAns INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX Simlet_Ans_Qid ON Simlet_Ans (Qid, SubQid);

------------------------------------------------------------------------------
-- Router simulations ('SIM')
------------------------------------------------------------------------------

-- One row per simulation task: task text, lab file ('NA' = none) and the name
-- of the stored console transcript in "Simures" (NULL = none).
CREATE TABLE Simulator_Confpath (
    Qid             INTEGER NOT NULL,
    Simuqname       TEXT    NOT NULL,
    Exp_Conf        TEXT    NOT NULL DEFAULT 'NA',
    Simuresfilename TEXT
);
CREATE INDEX Simulator_Confpath_Qid ON Simulator_Confpath (Qid);

-- The commands a simulation task expects, in [Index] order; Command 'NA' marks
-- a row that is no command; CmdTyped 1 = found in the candidate's transcript.
CREATE TABLE Simulator_commands (
    QId      INTEGER NOT NULL,
    [Index]  INTEGER NOT NULL,
    Command  TEXT    NOT NULL COLLATE NOCASE,
    CmdPmt   TEXT    NOT NULL,
    DevName  TEXT    NOT NULL,
    Response TEXT    NOT NULL DEFAULT 'NA',
    ResPmt   TEXT    NOT NULL DEFAULT 'NA',
    CmdVal1  TEXT    NOT NULL DEFAULT 'NA',
    CmdVal2  TEXT    NOT NULL DEFAULT 'NA',
    CmdVal3  TEXT    NOT NULL DEFAULT 'NA',
    CmdVal4  TEXT    NOT NULL DEFAULT 'NA',
    CmdTyped INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX Simulator_commands_QId ON Simulator_commands (QId, [Index]);

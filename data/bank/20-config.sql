-- Exam configuration, its factory defaults, the font size and the built-in user.

-- The exam as configured: 60 questions per mock exam, 80 % to pass, a 1000-point
-- scale and 90 minutes; both modes offered, Previous and Review available.
-- Exams is the number of whole 60-question blocks in the bank (recomputed in
-- 90-exam-count.sql once every question is loaded).
INSERT INTO AdminConfig ([Index], ExamName, Etype, NofQues, PassPercentage, MaxScore, MaxTime,
                         LearnMode, ExamMode, SimulatorMode, BeginScore, IntScore, ExpScore,
                         Previous, Review, Exams)
VALUES (1, 'Tarvex', 'B', 60, 80, 1000, 90, 1, 1, 0, 1, 2, 3, 1, 1, 2);

-- The same values as the defaults that "Show Default" puts back.
INSERT INTO AdminDef ([Index], ExamNameDef, EtypeDef, NofQuesDef, PassPercentageDef, MaxScoreDef,
                      MaxTimeDef, LearnModeDef, ExamModeDef, SimulatorModeDef, BeginScoreDef,
                      IntScoreDef, ExpScoreDef, PreviousDef, ReviewDef, ExamsDef)
VALUES (1, 'Tarvex', 'B', 60, 80, 1000, 90, 1, 1, 0, 1, 2, 3, 1, 1, 2);

-- Question text size of the exam window, 11..15 points.
INSERT INTO user_font (font_size) VALUES (12);

-- The login box starts with "Default User", so that name must exist.
INSERT INTO [User] (Uname, Name, Email, Phone) VALUES ('Default User', 'Default User', 'NA', 'NA');

-- Keep the number of numbered mock exams in step with the bank: one exam per
-- whole block of 60 questions (the mode window recomputes the same at start-up).
UPDATE AdminConfig SET Exams = (SELECT COUNT(*) FROM Questions) / 60;
UPDATE AdminDef SET ExamsDef = (SELECT COUNT(*) FROM Questions) / 60;

#pragma once
// The queries behind saved results: the answer rows a result file is written
// from, putting a result file's answers back into the working tables, and the
// ResultsBrief rows that list the saved results.
#include "db/Database.h"

#include <string>
#include <vector>

namespace quillor::bank {

using platform::db::Database;
using platform::db::Value;

// The answer rows of one question of kind `kind` that a result file holds,
// in stored order, with these columns per kind:
//   S, M  first the options in display order (AnsIds.AnsId), then the chosen
//         ones: answerRows gives the display order, chosenOptions the choice
//   DT, DT1  AnsSrNo, AnsRnd, AnsSel of the boxes in use
//   DT2   AnsSrNo, AnsSel of the boxes in use, by AnsSrNo
//   F1, F2  AnsSrNo, Answer, AnsSel of the boxes in use
//   HS    CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, CtlPath
//   TW    AnsId, LinkNodeid
//   TL, SML  AnsId, SubQid, AnsSel
//   SIM   [Index] of the commands typed
// Any other kind has no rows.
std::vector<std::vector<Value>> answerRows(Database& db, int qid, const std::string& kind);
// The options chosen for a single- or multiple-choice question, in stored order.
std::vector<Value> chosenOptions(Database& db, int qid);

// Empties or resets the working tables before a result is read back.
void resetWorkingTables(Database& db);

// Putting a saved answer back (the question's row must exist in the bank).
void markCommandTyped(Database& db, int qid, int commandIndex);
void addChosenOption(Database& db, int qid, int option);
// The random order of a drag-into-blanks box ("DT" or "DT1").
void restoreDragOrder(Database& db, const std::string& kind, int qid, int ansSrNo, int order);
// What a box of kind DT, DT1, DT2, F1 or F2 holds, or (TL, SML) whether the
// option `ansSrNo` of sub-question `subQid` is chosen. Other kinds: nothing.
void restoreAnswer(Database& db, const std::string& kind, int qid, int ansSrNo, int subQid, const Value& value);
void addTreeLink(Database& db, int qid, int linkNodeId, int ansId);
// A hotspot marker as a result file holds it; whether it lies in the
// question's correct area is worked out again from ImgCoord, since the file
// does not hold it.
struct SavedHotspotMarker {
    int qid = 0;
    std::string name, type, path;
    double top = 0, left = 0, width = 0, height = 0;
};
void addHotspotMarker(Database& db, const SavedHotspotMarker& marker);

// Scores the sub-questions of the test's testlets and simlets again from
// their chosen options, by the rule that scored them when they were answered
// (scoreOf: "choose n" only when exactly the correct options are chosen).
void rescoreSubQuestions(Database& db);

// One ResultsBrief row.
struct SavedResultRow {
    long long index = 0;
    std::string candidateName;
    std::string userName;
    std::string examName;
    std::string exDate;   // as stored, yyyy-mm-dd
    std::string exTime;   // as stored, hh:mm:ss
    int score = 0;
    int passScore = 0;
    int maxScore = 0;
    int percentage = 0;
    std::string result;
    std::string fileName;
};
// The rows saved under this login name, by Index.
std::vector<SavedResultRow> savedResultRows(Database& db, const std::string& userName);
// True when a row already uses the file name.
bool resultFileNameUsed(Database& db, const std::string& fileName);
// Adds the row at the next free Index (the row's own index is not used).
void addSavedResultRow(Database& db, const SavedResultRow& row);
void deleteSavedResultRows(Database& db, const std::string& fileName);

} // namespace quillor::bank

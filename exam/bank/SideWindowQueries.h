#pragma once
// The queries of the side windows: router-simulation tasks (Simulator_Confpath,
// Simulator_commands), picture drag-and-drop questions (Type1ImagePath,
// coordinates, DragDropType1) and the exhibit picture of a question. Every
// value is a bound parameter; multi-row writes run in one transaction.
#include "db/Database.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quillor::bank {

using platform::db::Database;

// ---- Router simulation ("SIM")

struct SimulationTask {
    std::string taskText;                       // Simuqname
    std::string lab;                            // Exp_Conf; empty: the default lab
    std::optional<std::string> transcriptName;  // Simuresfilename; nullopt: none
};
std::optional<SimulationTask> simulationTask(Database& db, int qid);

// One expected command of a task (rows whose Command is "NA" are left out),
// in [Index] order.
struct ExpectedCommand {
    int index = 0;
    std::string command;    // words by single blanks; a word starting "<" is a value
    std::string prompt;     // CmdPmt: ">", "#", "(config)#", ...
    std::string device;     // DevName: the host name before the prompt
    std::string response;   // empty: none
    std::array<std::string, 4> values;   // CmdVal1..4; empty: none
    bool typed = false;     // CmdTyped
};
std::vector<ExpectedCommand> expectedCommands(Database& db, int qid);

// Stores (or, with nullopt, clears) the task's transcript name.
void setTranscriptName(Database& db, int qid, const std::optional<std::string>& name);
// Marks the expected commands of `indexes` typed (one transaction).
void markCommandsTyped(Database& db, int qid, const std::vector<int>& indexes);
void clearCommandsTyped(Database& db, int qid);
// A task without its Simulator_Confpath row can hold no answer: not attempted.
void markNotAttempted(Database& db, int qid);
// True when every expected command is marked typed (also when there is none).
bool allCommandsTyped(Database& db, int qid);

// ---- Picture drag-and-drop ("DT1")

struct PictureQuestion {
    std::string picture;   // ImgPathType1, relative to the application folder
    std::string text;      // QName
    std::string lab;       // conf_filepath; empty: none
};
std::optional<PictureQuestion> pictureQuestion(Database& db, int qid);

// A placeholder's place over the picture (twips); sizes are plain ints, so a
// large picture never wraps them.
struct Placeholder {
    int top = 0, left = 0, height = 0, width = 0;
};
// The question's "Label" rows in use, in table order (placeholder 1 first).
std::vector<Placeholder> placeholders(Database& db, int qid);

// One row of DragDropType1: option k and placeholder k at once.
struct DragRow {
    int number = 0;         // AnsSrNo
    std::string text;       // Answer
    bool offered = false;   // AnsCtlVisible = 1
    int storedOrder = 0;    // AnsRnd (Null read as 0)
    int placed = 0;         // AnsSel: the option placed on placeholder k
    int rightOption = 0;    // Dispcoranssrno: 0 = no placeholder
};
// Every row of the question in AnsSrNo order.
std::vector<DragRow> dragRows(Database& db, int qid);

// Stores a display order: row i+1 (of the offered rows) gets order[i].
void storeDisplayOrder(Database& db, int qid, const std::vector<int>& order);
// Forgets the stored display order of every question.
void clearDisplayOrders(Database& db);
// Stores the placement: placed[k-1] is the option on placeholder k (0 = none)
// for k = 1..placed.size(); marks the question attempted when any is placed.
void storePlacement(Database& db, int qid, const std::vector<int>& placed);

// ---- Exhibit

// The question's exhibit picture (ExhibitPath); nullopt without a row or a picture.
std::optional<std::string> exhibitPath(Database& db, int qid);

} // namespace quillor::bank

#pragma once
// Test helper shared by the Quillor tests: a fresh copy of the template
// question bank in a temporary application folder, opened in a connection of
// the fixture's own, with a settings store of its own. Questions can be
// replaced by synthetic ones for banks of a chosen size.
//
// Needs QUILLOR_BUILD_DIR (set by quillor_add_test) and links exam_bank.
#include "bank/Connection.h"
#include "db/Database.h"
#include "files/Files.h"
#include "registry/Registry.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef QUILLOR_BUILD_DIR
#error "BankFixture needs QUILLOR_BUILD_DIR"
#endif

namespace quillor::bank::testing {

inline std::filesystem::path templateBankPath()
{
    return std::filesystem::path(QUILLOR_BUILD_DIR) / "data" / "Tarvex-Prelo.template.mdb";
}

class BankFixture {
public:
    // Copies the template bank into a new temporary folder as
    // "Tarvex-Prelo.mdb", makes that folder the application folder (with
    // "results" and "Simures"), keeps the settings in a file inside it and
    // opens the bank in the fixture's connection. The process-wide settings
    // store, where the simulator control's class is registered, is pointed at
    // another file there for the test's time.
    explicit BankFixture(bool makeAppFolder = true)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillor-bank-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) throw std::runtime_error("cannot create a temporary folder");
        folder_ = buf.data();
        bankPath_ = folder_ / "Tarvex-Prelo.mdb";
        std::filesystem::copy_file(templateBankPath(), bankPath_);
        std::filesystem::create_directories(folder_ / "results");
        std::filesystem::create_directories(folder_ / "Simures");
        appFolderSet_ = makeAppFolder;
        if (makeAppFolder) platform::files::setAppFolder(folder_);
        oldRegistry_ = platform::Registry::instance().filePath();
        platform::Registry::instance().reopen((folder_ / "registry.ini").string());
        settings_ = std::make_unique<platform::Registry>((folder_ / "settings.ini").string());
        connection_.open(bankPath_.string());
    }
    ~BankFixture()
    {
        connection_.close();
        if (appFolderSet_) platform::files::setAppFolder({});
        platform::Registry::instance().reopen(oldRegistry_);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    BankFixture(const BankFixture&) = delete;
    BankFixture& operator=(const BankFixture&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    const std::filesystem::path& bankPath() const { return bankPath_; }
    platform::db::Database& db() { return connection_.db(); }
    quillor::bank::Connection& connection() { return connection_; }
    platform::Registry& settings() { return *settings_; }

    // Removes every question with its options, bookmarks, customised set and
    // the current test, leaving categories, configuration and users.
    void clearQuestions()
    {
        auto& d = db();
        platform::db::Transaction t(d);
        for (const char* table : {"Questions", "Answers", "QuestIds", "AnsIds", "AnsSelected", "BookMark",
                                  "BookMarkExam", "Cust_Ques"})
            d.execute(std::string("DELETE FROM ") + table);
        t.commit();
    }

    // Ensures the category exists.
    void addCategory(int index, const std::string& name)
    {
        db().execute("INSERT OR IGNORE INTO Categories ([Index], CatName) VALUES (?, ?)", {index, name});
    }

    // Adds n questions of kind qtype, numbered from firstQId (0: after the
    // highest QId) in steps of `step`, in category catInd (created when
    // missing), each with `options` options (Index 1..options, the first
    // correct). Returns their QIds.
    std::vector<int> addQuestions(int n, int options = 4, int catInd = 1, int firstQId = 0, int step = 1,
                                  const std::string& qtype = "S")
    {
        auto& d = db();
        if (d.scalar("SELECT count(*) FROM Categories WHERE [Index] = ?", {catInd}).toInt() == 0)
            addCategory(catInd, "Category " + std::to_string(catInd));
        int q = firstQId > 0 ? firstQId : static_cast<int>(d.scalar("SELECT coalesce(max(QId), 0) FROM Questions").toInt()) + 1;
        std::vector<int> ids;
        platform::db::Transaction t(d);
        for (int i = 0; i < n; ++i, q += step) {
            d.execute("INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln) VALUES (?, ?, ?, ?, 'NA', ?)",
                      {q, catInd, "Question " + std::to_string(q), qtype, "Explanation " + std::to_string(q)});
            for (int a = 1; a <= options; ++a)
                d.execute("INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (?, ?, ?, ?)",
                          {q, a, "Option " + std::to_string(a), a == 1 ? 1 : 0});
            ids.push_back(q);
        }
        t.commit();
        return ids;
    }

private:
    std::filesystem::path folder_;
    std::filesystem::path bankPath_;
    std::string oldRegistry_;
    std::unique_ptr<platform::Registry> settings_;
    quillor::bank::Connection connection_;
    bool appFolderSet_ = false;
};

} // namespace quillor::bank::testing

/*
 * Looks up the kind's entry by its code and lets that entry's own function read the answers; an
 * unknown code gives an empty result.
 */
#include "bank/AnswerQueries.h"

namespace quillor::bank {

Judgement judgeQuestion(Database& db, int qid, const std::string& kind)
{
    const KindEntry* entry = kindOfCode(kind);
    return entry ? entry->judge(db, qid) : Judgement{};
}

std::optional<bool> isAnswered(Database& db, int qid, const std::string& kind)
{
    const KindEntry* entry = kindOfCode(kind);
    if (!entry) return std::nullopt;
    return entry->answered(db, qid);
}

} // namespace quillor::bank

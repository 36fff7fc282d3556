/*
 * Pulls day yields from the configured data source into the context's yield list and DATEN.DAT,
 * and builds German Windows-1252 messages about days taken, refused or differing.
 * SourceIntake::run skips the work when the source path, its signature and today's date all match
 * the last read. Otherwise it reads, merges the missing days and saves, and after a failed save it
 * restores the list and forgets the last read so the next call tries again. reported_ holds keys
 * of messages already shown, so each source error, file problem, differing day and refused row is
 * reported at most once per SourceIntake.
 */
#include "source/SourceIntake.h"

#include "base/Cp1252.h"
#include "base/ErrorReporter.h"
#include "base/Errors.h"
#include "data/YieldMerge.h"
#include "source/DataSource.h"

namespace lumetra {
namespace {

// Messages are written here in UTF-8 and converted to Windows-1252, the encoding of the strings
// they are joined with.
std::string u(std::string_view utf8) { return cp1252FromUtf8(utf8); }

std::string moreText(std::size_t more, std::string_view what) {
    // No further items gives no text. For example, more 1 with "Tag" gives " Ebenso 1 weiterer
    // Tag.".
    if (more == 0) return {};
    return u(" Ebenso ") + (more == 1 ? u("1 weiterer ") : std::to_string(more) + u(" weitere ")) +
           std::string(what) + ".";
}

std::string differingText(const MergeResult& merge, const std::string& name) {
    // Only the first differing day is spelled out; the rest are only counted through moreText.
    const DifferingDay& d = merge.differing.front();
    return u("Der ") + d.date + u(" steht in DATEN.DAT mit ") + d.stored + " kWh, in " + name + " mit " +
           (d.offered.empty() ? u("keinem Wert") : d.offered + " kWh") +
           u("; der gespeicherte Wert bleibt.") + moreText(merge.differing.size() - 1, "Tag");
}

std::string refusedText(const MergeResult& merge, const std::string& name, const std::string& kwp) {
    const RefusedRow& r = merge.refused.front();
    std::string text = u("Aus ") + name + u(" wurde '") + quotedText(r.row) + u("' nicht übernommen (") +
                       plausibilityReason(r.reason) + ")." + moreText(merge.refused.size() - 1, "Tag");
    // The KWp hint is added when any refused row, not only the first, was too large, and only
    // while the KWp setting is still its default.
    bool tooLarge = false;
    for (const RefusedRow& row : merge.refused) tooLarge = tooLarge || row.reason == Plausibility::TooLarge;
    if (tooLarge && kwpIsDefault(kwp))
        text += u(" Bitte in den Einstellungen die Anlagenleistung (KWp) eintragen.");
    return text;
}

std::string hintText(int added, const std::string& name, const MergeResult& merge) {
    // For example, added 2 with one refused row gives "2 neue Tage aus <name> übernommen, 1 nicht
    // übernommen".
    std::string text = added == 0   ? u("Keine neuen Tage aus ") + name
                       : added == 1 ? u("1 neuer Tag aus ") + name + u(" übernommen")
                                    : std::to_string(added) + u(" neue Tage aus ") + name + u(" übernommen");
    if (!merge.refused.empty()) text += ", " + std::to_string(merge.refused.size()) + u(" nicht übernommen");
    if (!merge.differing.empty()) text += ", " + std::to_string(merge.differing.size()) + u(" abweichend");
    return text;
}

}  // namespace

void saveYields(AppContext& context) {
    // A fresh working directory has no DATA yet; the first yield makes it.
    if (!dirExists(context.dirs.data)) createDirectory(context.dirs.data);
    context.yieldFile.save(context.dirs.data, context.yields);
}

void SourceIntake::reportOnce(const std::string& key, const std::string& text) {
    // insert's second is false for a known key, so a repeated key reports nothing.
    if (reported_.insert(key).second) reportError(text);
}

SourceIntake::Outcome SourceIntake::run(const Date& today) {
    const Path source = context_.settings.dataSource;
    // Without a source nothing is read. The last read is forgotten, so choosing the same source
    // again reads it anew.
    if (source.empty()) {
        lastRead_.clear();
        return {};
    }
    const std::string name = sourceName(source);
    // A new day completes yesterday even when the source is unchanged.
    const std::string now = source.string() + "\n" + sourceSignature(source) + "\n" + formatDateId(today);
    // Nothing changed since the last read, so an empty outcome comes back with read false.
    if (now == lastRead_) return {};
    lastRead_ = now;

    Outcome outcome;
    outcome.read = true;
    SourceRows read;
    try {
        read = readSourceRows(source, today);
    } catch (const LumetraError& e) {
        // The key is the source path, so a source that keeps failing is reported once, while
        // outcome.hint carries the message on every failing read.
        reportOnce("source:" + source.string(), e.what());
        outcome.hint = e.what();
        return outcome;
    }
    // Once per file: a file still being written fails at another line on every read.
    for (const SourceProblem& problem : read.problems)
        reportOnce("file:" + problem.file.string(), problem.text);

    const std::string kwp = context_.settings.kwp;
    MergeResult merge = mergeMissingDays(context_.yields, read.rows, kwp);

    if (!merge.added.empty()) {
        // A copy of the list, so a failed add or save leaves the context exactly as it was.
        const DailyYieldList before = context_.yields;
        try {
            for (const std::string& line : merge.added) context_.yields.addSorted(line);
            saveYields(context_);
        } catch (const LumetraError& e) {
            // Nothing in use that DATEN.DAT lacks; the next read tries again.
            context_.yields = before;
            lastRead_.clear();
            reportOnce("save:" + std::string(e.what()), e.what());
            outcome.hint = e.what();
            return outcome;
        }
        outcome.added = static_cast<int>(merge.added.size());
    }

    // The hint counts everything the merge found, before the filters below drop what was already
    // reported.
    outcome.hint = hintText(outcome.added, name, merge);
    // Only what was not told before in this run.
    std::erase_if(merge.differing, [&](const DifferingDay& d) {
        // The key includes the offered value, so the same day offered with a new value is reported
        // again.
        return !reported_.insert("differing:" + d.date + "=" + d.offered).second;
    });
    std::erase_if(merge.refused,
                  [&](const RefusedRow& r) { return !reported_.insert("refused:" + r.row).second; });
    std::string message;
    if (!merge.differing.empty()) message = differingText(merge, name);
    // Differing days and refusals go into one report, separated by a newline.
    if (!merge.refused.empty()) message += (message.empty() ? "" : "\n") + refusedText(merge, name, kwp);
    if (!message.empty()) reportError(message);
    return outcome;
}

}  // namespace lumetra

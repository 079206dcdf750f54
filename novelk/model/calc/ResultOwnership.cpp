// The owner records of the result files.
#include "novelk/model/calc/ResultOwnership.h"

#include "common/core/TempFiles.h"
#include "common/kernels/NvkFingerprint.h"
#include "platform/core/FileAccess.h"

#include <cstdio>
#include <filesystem>

namespace novelk {

std::string CalculatedModelFingerprint(const ModelStore& m)
{
    return kernels::NvkRunFingerprint(m, m.calc);
}

// The record names the data file by its file name alone, without its folder.
std::string ResultRecordLine(const ModelStore& m, std::string_view format, const std::string& fingerprint)
{
    return common::OwnerRecordLine(kernels::kNvkResultLetter, kernels::NvkResultOwner(format, fingerprint),
                                   std::filesystem::path(m.dataFilePath).filename().string());
}

// Only the first two bytes are read: the result letter followed by a space; an unopenable file or
// one under two bytes counts as having no record.
bool HasOwnerRecord(const std::string& path)
{
    std::FILE* file = platform::OpenRegularFile(path);
    if (!file)
        return false;
    char head[2] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    return got == sizeof head && head[0] == kernels::kNvkResultLetter && head[1] == ' ';
}

bool IsModelsResultFile(const RunState& run, const std::string& path, std::string_view format,
                        const std::string& fingerprint)
{
    // An empty fingerprint or path never matches.
    if (fingerprint.empty() || path.empty())
        return false;
    if (common::FileRecordsOwner(path, kernels::kNvkResultLetter, kernels::NvkResultOwner(format, fingerprint)))
        return true;
    // Without a matching record, only the data file's companion noted in run.unrecordedResults
    // qualifies, with the same fingerprint, present on disk and still recordless; once any record
    // is written there, the record alone decides.
    const UnrecordedResults& u = run.unrecordedResults;
    return !u.dataFile.empty() && u.fingerprint == fingerprint &&
           path == common::CompanionFilePath(u.dataFile, format) && common::FileExists(path) &&
           !HasOwnerRecord(path);
}

std::string SelectModelsResultFile(const ModelStore& m, const RunState& run, std::string_view temp,
                                   std::string_view format, const std::string& fingerprint)
{
    // The working folder's file is tried first, so it wins over the companion when both are the
    // model's.
    const std::string tempPath = run.workFolder.PathToRead(temp);
    if (IsModelsResultFile(run, tempPath, format, fingerprint))
        return tempPath;
    const std::string own = common::CompanionFilePath(m.dataFilePath, format);
    return IsModelsResultFile(run, own, format, fingerprint) ? own : std::string();
}

} // namespace novelk

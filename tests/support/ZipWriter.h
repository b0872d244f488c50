#pragma once
// Writes zip archives for the tests with minizip's writer, including entries no friendly tool would
// make: any stored name, Unix link entries, chosen times and extra fields, and entries whose data
// inflates to more than they announce.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vellomir::test {

struct ZipEntryPlan {
    std::string name;  // stored exactly as given
    std::string data;
    // Unix mode (type and permissions); when set, the entry is marked as made on Unix.
    std::optional<std::uint32_t> unixMode;
    std::uint32_t dosAttributes = 0;
    std::uint32_t dosDate = 0;  // 0: minizip's default date
    std::string localExtra;
    std::string centralExtra;
    // When set, the deflated data is stored as is and the entry claims this uncompressed size (the
    // checksum is that of the real data).
    std::optional<std::uint64_t> claimedSize;
};

bool WriteZip(const std::filesystem::path& archive, const std::vector<ZipEntryPlan>& entries);

// Hand-made archives, record by record, for layouts no zip writer makes: several directory records
// pointing at one local entry, or an entry whose local record lies inside another entry's data.

// A local record of a stored (uncompressed) entry: header, name and data.
std::string LocalZipRecord(const std::string& name, const std::string& data);

// A central-directory record for a stored entry whose local record starts at `localOffset`.
struct CentralZipRecord {
    std::string name;  // a local record's name must have the same length
    std::string data;  // what the entry holds, for its size and checksum
    std::uint64_t localOffset = 0;
};

// Writes `localRecords` (the bytes of the local records, as laid out) followed by the directory.
bool WriteRawZip(const std::filesystem::path& archive, const std::string& localRecords,
                 const std::vector<CentralZipRecord>& directory);

}  // namespace vellomir::test

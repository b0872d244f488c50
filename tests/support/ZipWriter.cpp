/*
 * Builds zip archives for tests in two ways. WriteZip hands each ZipEntryPlan to minizip. An entry
 * with claimedSize is deflated here and written raw, so the size recorded when it is closed can
 * differ from what its data inflates to. WriteRawZip lays the bytes out by hand: callers join
 * LocalZipRecord results into one string, note where each record starts, and pass those offsets in
 * CentralZipRecord, so the directory may point anywhere inside that string.
 */
#include "ZipWriter.h"

#include <minizip/zip.h>
#include <zlib.h>

#include "common/FileIo.h"

namespace vellomir::test {

namespace {

// Raw deflate (no zlib header), as zip entries hold it.
std::string Deflate(const std::string& data) {
    // Negative window bits ask zlib for raw deflate with no header. If initialisation fails, the
    // result is an empty string.
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound gives the most the data can grow to, so a single Z_FINISH call has room to
    // finish, and total_out then trims the buffer to what was written.
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

bool AddEntry(zipFile zip, const ZipEntryPlan& entry) {
    zip_fileinfo info{};
    info.dosDate = entry.dosDate;
    // minizip converts this broken-down time only when dosDate is 0, which is how a zero dosDate
    // in the plan gets minizip's default date.
    info.tmz_date = {0, 0, 12, 1, 0, 2020};
    // Zip keeps a Unix mode in the upper 16 bits of the external attributes and DOS attributes in
    // the lower 16, so both can be set at once.
    info.external_fa = entry.dosAttributes | (entry.unixMode ? (*entry.unixMode << 16) : 0);
    // The upper byte of "version made by" names the host system, 3 being Unix, and 20 in the lower
    // byte means version 2.0. Readers look for a Unix mode only when the host is Unix.
    const uLong madeBy = (entry.unixMode ? 3u << 8 : 0u) | 20u;
    // With raw set, minizip stores the bytes it is given unchanged as the compressed data and
    // takes the uncompressed size and checksum only at close, which lets the size be any claimed
    // value.
    const bool raw = entry.claimedSize.has_value();
    if (zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, entry.localExtra.data(),
                                static_cast<uInt>(entry.localExtra.size()), entry.centralExtra.data(),
                                static_cast<uInt>(entry.centralExtra.size()), nullptr, Z_DEFLATED,
                                Z_BEST_COMPRESSION, raw ? 1 : 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr,
                                0, madeBy, 0, 0) != ZIP_OK) {
        return false;
    }
    // A raw entry must hold deflated bytes, so Deflate runs here; a normal entry gets its plain
    // data, which minizip compresses itself.
    const std::string bytes = raw ? Deflate(entry.data) : entry.data;
    if (zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) != ZIP_OK) return false;
    if (!raw) return zipCloseFileInZip(zip) == ZIP_OK;
    // The checksum is that of the real uncompressed data, so in a raw entry only the claimed size
    // disagrees with the content.
    uLong crc =
        crc32(0L, reinterpret_cast<const Bytef*>(entry.data.data()), static_cast<uInt>(entry.data.size()));
    return zipCloseFileInZipRaw64(zip, *entry.claimedSize, crc) == ZIP_OK;
}

// Writes the least significant byte first and drops bits above 8 * bytes. For example, 0x1234 with
// bytes 2 gives 0x34 then 0x12.
void PutLittleEndian(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t Crc32(const std::string& data) {
    return static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

// The fields from "version needed" to the name length, the same in local and central records of a
// stored entry without a date.
void PutStoredEntryFields(std::string& out, const std::string& name, const std::string& data) {
    PutLittleEndian(out, 20, 2);  // version needed
    PutLittleEndian(out, 0, 2);   // flags
    PutLittleEndian(out, 0, 2);   // method: stored
    PutLittleEndian(out, 0, 4);   // time and date
    PutLittleEndian(out, Crc32(data), 4);
    PutLittleEndian(out, data.size(), 4);  // compressed
    PutLittleEndian(out, data.size(), 4);  // uncompressed
    PutLittleEndian(out, name.size(), 2);
}

}  // namespace

// The signature, the 24 shared bytes and the extra length make a 30-byte header, so a record
// joined on after this one starts 30 + name size + data size bytes later.
std::string LocalZipRecord(const std::string& name, const std::string& data) {
    std::string out;
    PutLittleEndian(out, 0x04034b50, 4);
    PutStoredEntryFields(out, name, data);
    PutLittleEndian(out, 0, 2);  // extra field length
    return out + name + data;
}

// Each central record is 46 bytes plus its name. The directory follows the local records directly,
// so its offset in the end record is localRecords.size().
bool WriteRawZip(const std::filesystem::path& archive, const std::string& localRecords,
                 const std::vector<CentralZipRecord>& directory) {
    std::string central;
    for (const CentralZipRecord& record : directory) {
        PutLittleEndian(central, 0x02014b50, 4);
        PutLittleEndian(central, 20, 2);  // made by
        PutStoredEntryFields(central, record.name, record.data);
        PutLittleEndian(central, 0, 2);  // extra field length
        PutLittleEndian(central, 0, 2);  // comment length
        PutLittleEndian(central, 0, 2);  // disk
        PutLittleEndian(central, 0, 2);  // internal attributes
        PutLittleEndian(central, 0, 4);  // external attributes
        // Only this offset ties a directory record to a local record, which is what lets several
        // directory records name the same local one.
        PutLittleEndian(central, record.localOffset, 4);
        central += record.name;
    }
    std::string end;
    PutLittleEndian(end, 0x06054b50, 4);
    PutLittleEndian(end, 0, 2);  // this disk
    PutLittleEndian(end, 0, 2);  // disk of the directory
    // The entry count is written twice, for this disk and in total, and is cut to 16 bits.
    PutLittleEndian(end, directory.size(), 2);
    PutLittleEndian(end, directory.size(), 2);
    PutLittleEndian(end, central.size(), 4);
    PutLittleEndian(end, localRecords.size(), 4);
    PutLittleEndian(end, 0, 2);  // comment length
    return WriteFileAtomically(archive, localRecords + central + end);
}

bool WriteZip(const std::filesystem::path& archive, const std::vector<ZipEntryPlan>& entries) {
    zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) return false;
    bool ok = true;
    for (const ZipEntryPlan& entry : entries)
        ok = AddEntry(zip, entry) && ok;
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

}  // namespace vellomir::test

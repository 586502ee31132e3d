#include "shell/progress/data.h"

#include "shell/flow/stations.h"

namespace aj {

namespace {

constexpr const char* kLibraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr const char* kClassName = "Data";
constexpr const char* kMemberName = "gameUnlocked";

// Record types, binary type and primitive type numbers of the format.
enum : uint8_t {
    kSerializedStreamHeader = 0,
    kClassWithMembersAndTypes = 5,
    kMemberReference = 9,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kArraySinglePrimitive = 15,
};
constexpr uint8_t kBinaryTypePrimitiveArray = 7;
constexpr uint8_t kPrimitiveBoolean = 1;

constexpr int32_t kRootId = 1, kLibraryId = 2, kArrayId = 3;

class Writer {
public:
    void byte(uint8_t b) { out.push_back(b); }
    void int32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    void string(const std::string& s) {
        auto n = static_cast<uint32_t>(s.size());
        do {
            uint8_t group = n & 0x7F;
            n >>= 7;
            if (n) group |= 0x80;
            out.push_back(group);
        } while (n);
        out.insert(out.end(), s.begin(), s.end());
    }
    std::vector<uint8_t> out;
};

class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& b) : bytes_(b) {}

    bool byte(uint8_t& v) {
        if (pos_ >= bytes_.size()) return fail("ends early");
        v = bytes_[pos_++];
        return true;
    }
    bool int32(int32_t& v) {
        if (bytes_.size() - pos_ < 4) return fail("ends early");
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += 4;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool string(std::string& s) {
        uint32_t n = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t group = 0;
            if (shift > 28) return fail("string length too long");
            if (!byte(group)) return false;
            n |= static_cast<uint32_t>(group & 0x7F) << shift;
            if (!(group & 0x80)) break;
        }
        if (bytes_.size() - pos_ < n) return fail("string runs past the end");
        s.assign(bytes_.begin() + static_cast<long>(pos_), bytes_.begin() + static_cast<long>(pos_ + n));
        pos_ += n;
        return true;
    }
    bool expect(uint8_t want, const char* what) {
        uint8_t got = 0;
        if (!byte(got)) return false;
        return got == want || fail(std::string("expected ") + what);
    }
    size_t left() const { return bytes_.size() - pos_; }
    bool fail(std::string why) {
        if (error.empty()) error = std::move(why) + " at byte " + std::to_string(pos_);
        return false;
    }
    std::string error;

private:
    const std::vector<uint8_t>& bytes_;
    size_t pos_ = 0;
};

bool decodeInto(Reader& r, Data& data) {
    int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    if (!r.expect(kSerializedStreamHeader, "the stream header") || !r.int32(rootId) || !r.int32(headerId) ||
        !r.int32(major) || !r.int32(minor))
        return false;
    if (major != 1 || minor != 0) return r.fail("unknown format version");

    int32_t libraryId = 0;
    std::string libraryName;
    if (!r.expect(kBinaryLibrary, "the library record") || !r.int32(libraryId) || !r.string(libraryName))
        return false;

    int32_t objectId = 0, memberCount = 0;
    std::string className, memberName;
    if (!r.expect(kClassWithMembersAndTypes, "the class record") || !r.int32(objectId) || !r.string(className))
        return false;
    if (objectId != rootId) return r.fail("the root is not the class record");
    if (className != kClassName) return r.fail("holds a '" + className + "', not a Data");
    if (!r.int32(memberCount) || !r.string(memberName)) return false;
    if (memberCount != 1 || memberName != kMemberName) return r.fail("Data has other members");
    int32_t memberLibrary = 0;
    if (!r.expect(kBinaryTypePrimitiveArray, "a primitive array member") ||
        !r.expect(kPrimitiveBoolean, "a bool array member") || !r.int32(memberLibrary))
        return false;
    if (memberLibrary != libraryId) return r.fail("the class names an unknown library");

    int32_t ref = 0, arrayId = 0, length = 0;
    if (!r.expect(kMemberReference, "a member reference") || !r.int32(ref)) return false;
    if (!r.expect(kArraySinglePrimitive, "the array record") || !r.int32(arrayId) || !r.int32(length)) return false;
    if (arrayId != ref) return r.fail("the member refers to another object");
    if (length < 0 || static_cast<size_t>(length) > r.left()) return r.fail("bad array length");
    if (!r.expect(kPrimitiveBoolean, "bool values")) return false;
    data.gameUnlocked.assign(static_cast<size_t>(length), false);
    for (int32_t i = 0; i < length; ++i) {
        uint8_t v = 0;
        if (!r.byte(v)) return false;
        data.gameUnlocked[static_cast<size_t>(i)] = v != 0;
    }
    // What follows the end of the message is not part of it; readers of the format stop here.
    return r.expect(kMessageEnd, "the end of the message");
}

}  // namespace

Data Data::firstStart() {
    Data d;
    d.gameUnlocked.assign(kGameCount, false);
    d.gameUnlocked[0] = true;
    return d;
}

std::vector<uint8_t> encodeData(const Data& data) {
    Writer w;
    w.out.reserve(kDataFileSize);
    w.byte(kSerializedStreamHeader);
    w.int32(kRootId);
    w.int32(-1);
    w.int32(1);
    w.int32(0);

    w.byte(kBinaryLibrary);
    w.int32(kLibraryId);
    w.string(kLibraryName);

    w.byte(kClassWithMembersAndTypes);
    w.int32(kRootId);
    w.string(kClassName);
    w.int32(1);
    w.string(kMemberName);
    w.byte(kBinaryTypePrimitiveArray);
    w.byte(kPrimitiveBoolean);
    w.int32(kLibraryId);

    w.byte(kMemberReference);
    w.int32(kArrayId);

    w.byte(kArraySinglePrimitive);
    w.int32(kArrayId);
    w.int32(kGameCount);
    w.byte(kPrimitiveBoolean);
    for (size_t i = 0; i < kGameCount; ++i)
        w.byte(i < data.gameUnlocked.size() && data.gameUnlocked[i] ? 1 : 0);
    w.byte(kMessageEnd);
    return w.out;
}

std::optional<Data> decodeData(const std::vector<uint8_t>& bytes, std::string* error) {
    Reader r(bytes);
    Data data;
    if (decodeInto(r, data)) return data;
    if (error) *error = r.error;
    return std::nullopt;
}

}  // namespace aj

// Reads the progress record from any stream .NET's BinaryFormatter writes for a `Data` whose
// `gameUnlocked` is a bool array: every record is parsed by its own layout and type
// information, objects are collected by id, and the root's member is resolved at the end,
// wherever its array sits. Work and memory are bounded by the input's length.
#include <algorithm>
#include <map>

#include "shell/progress/data.h"

namespace aj {

namespace {

// The byte that opens each record; NrbfReader::record switches on it. The header is accepted at
// the start of the stream by read() and refused as an unknown type anywhere later.
enum Record : uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
};
// The kind byte of a class member or of a binary array's elements. The values count up from 0 to 7
// and are compared with bytes of the stream, so the order must not change.
enum BinaryType : uint8_t {
    kPrimitive = 0,
    kString,
    kObject,
    kSystemClass,
    kClass,
    kObjectArray,
    kStringArray,
    kPrimitiveArray
};
// The type codes with special handling: bools are kept as flags, chars, decimals and strings vary
// in length, and the null type is refused wherever a primitive is read or declared.
constexpr uint8_t kBoolean = 1, kChar = 3, kDecimal = 5, kNullPrimitive = 17, kStringPrimitive = 18;
// Each nested record is a recursive call of record(), so this limit also bounds the stack.
// Top-level records start at 0, and a library record uses up one level.
constexpr int kMaxDepth = 64;  // nested inline objects; a real record has two levels

/// Fixed byte size of a primitive, 0 for the variable ones, -1 for no primitive at all.
int primitiveSize(uint8_t t) {
    // 0 and -1 must stay apart: 0 makes primitive() find the length in the stream, while -1
    // refuses the stream.
    switch (t) {
        case 1:
        case 2:
        case 10: return 1;
        case 7:
        case 14: return 2;
        case 8:
        case 11:
        case 15: return 4;
        case 6:
        case 9:
        case 12:
        case 13:
        case 16: return 8;
        case kChar:
        case kDecimal:
        case kNullPrimitive:
        case kStringPrimitive: return 0;
        default: return -1;
    }
}

struct MemberType {
    uint8_t binary = kObject;
    uint8_t primitive = 0;  ///< for kPrimitive and kPrimitiveArray
};

// The layout of a class, stored under the id of the object that first declared it. A later
// kClassWithId record names that id and brings just its values.
struct ClassMeta {
    std::string name;
    std::vector<std::string> members;
    std::vector<MemberType> types;  ///< empty: values come as records, each naming its own type
};

/// What a record or a member value is, as far as the progress record cares.
struct Value {
    // An Object was defined on the spot, while a Reference may name one that comes later in the
    // stream, so ids of both are looked up only in resolve().
    enum Kind { Primitive, Null, Reference, Object, End } kind = Primitive;
    int32_t id = 0;     ///< the object defined or referred to
    int64_t nulls = 0;  ///< how many values a null record stands for
};

// What is kept of a parsed object. Strings and object arrays leave every field empty; they are
// stored so that their id counts as taken and can be found.
struct Object {
    bool isClass = false;
    std::string className;
    std::optional<Value> unlocked;           ///< the class's gameUnlocked member
    std::optional<MemberType> unlockedType;  ///< as the class declares it, when it does
    std::optional<std::vector<bool>> bools;  ///< a one-dimensional bool array
};

// Reads the stream in one forward pass, so a reader serves for one call of read(). Each step that
// fails records its reason through fail() and returns false, which the callers pass up.
class NrbfReader {
public:
    /// With `salvage`, a stream that breaks off or turns to junk still gives the flags read whole
    /// before that point.
    NrbfReader(const std::vector<uint8_t>& b, bool salvage) : bytes_(b), salvage_(salvage) {}

    // Reads the header, then top-level records up to the end record. When salvaging, a record that
    // fails ends the loop and resolve() works with the objects stored so far. That needs the root
    // class to be complete: a flag array cut while nested inside the class leaves no root to start
    // from.
    std::optional<Data> read() {
        int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
        uint8_t type = 0;
        if (!byte(type) || type != kHeader) return fail("expected the stream header"), std::nullopt;
        if (!int32(rootId) || !int32(headerId) || !int32(major) || !int32(minor)) return std::nullopt;
        if (major != 1 || minor != 0) return fail("unknown format version"), std::nullopt;
        for (;;) {
            Value v;
            if (!record(v, 0)) return salvage_ ? resolve(rootId) : std::nullopt;
            if (v.kind == Value::End) break;  // what follows the end is not part of the message
        }
        return resolve(rootId);
    }

    std::string error;

private:
    // Goes from the root id to the class, from there to its gameUnlocked value and on to the
    // array, with the same checks when salvaging.
    std::optional<Data> resolve(int32_t rootId) {
        const auto root = objects_.find(rootId);
        if (root == objects_.end() || !root->second.isClass) return fail("the root is not an object"), std::nullopt;
        if (root->second.className != "Data")
            return fail("holds a '" + root->second.className + "', not a Data"), std::nullopt;
        const std::optional<Value>& member = root->second.unlocked;
        if (!member) return fail("Data has no gameUnlocked"), std::nullopt;
        const std::optional<MemberType>& declared = root->second.unlockedType;
        // A class record without type information has no declared type; the check of the array
        // itself then decides.
        if (declared && declared->binary == kPrimitiveArray && declared->primitive != kBoolean)
            return fail("gameUnlocked is declared as an array of another type"), std::nullopt;
        // Both kinds carry the id of the array, so one lookup serves an inline array and a
        // referenced one.
        if (member->kind != Value::Reference && member->kind != Value::Object)
            return fail("gameUnlocked is null or not an array"), std::nullopt;
        const auto array = objects_.find(member->id);
        if (array == objects_.end()) return fail("gameUnlocked refers to a missing object"), std::nullopt;
        // An array of length zero passes, since bools is then set but empty; unset means that the
        // object is something else.
        if (!array->second.bools) return fail("gameUnlocked is not a bool array"), std::nullopt;
        return Data{*array->second.bools};
    }

    // ---- bytes
    bool fail(std::string why) {
        // The first reason wins. When salvaging, resolve() may fail after the record that broke
        // off, and its message must not hide the cause.
        if (error.empty()) error = std::move(why) + " at byte " + std::to_string(pos_);
        return false;
    }
    // pos_ must not pass the end, or this unsigned subtraction would wrap to a huge number. For
    // that reason every read checks the bytes left before it advances.
    size_t left() const { return bytes_.size() - pos_; }
    bool skip(size_t n) {
        if (left() < n) return fail("ends early");
        pos_ += n;
        return true;
    }
    bool byte(uint8_t& v) {
        if (!left()) return fail("ends early");
        v = bytes_[pos_++];
        return true;
    }
    bool int32(int32_t& v) {
        if (left() < 4) return fail("ends early");
        uint32_t u = 0;
        // Put together lowest byte first, whatever the machine's own order: 01 02 00 00 gives 1 +
        // 2 * 256 = 513.
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += 4;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool count(int32_t& v, size_t minBytesEach) {
        if (!int32(v)) return false;
        // minBytesEach is the least one counted item takes in the stream: at 4 bytes each with 11
        // left, a count of 2 passes and 3 is refused. Callers pass 0 where no such bound holds
        // here, as for a run of nulls, which takes no bytes per item.
        if (v < 0 || (minBytesEach && static_cast<size_t>(v) > left() / minBytesEach)) return fail("bad count");
        return true;
    }
    bool string(std::string* s) {
        uint32_t n = 0;
        // The length comes in groups of 7 bits, lowest first, and a set high bit announces another
        // group: 96 01 in hex gives 22 + 128 = 150. A sixth group is refused, as its shift of 35
        // would not fit in 32 bits.
        for (int shift = 0;; shift += 7) {
            uint8_t group = 0;
            if (shift > 28) return fail("string length too long");
            if (!byte(group)) return false;
            n |= static_cast<uint32_t>(group & 0x7F) << shift;
            if (!(group & 0x80)) break;
        }
        if (left() < n) return fail("string runs past the end");
        // Without a target the text is just stepped over.
        if (s) s->assign(bytes_.begin() + static_cast<long>(pos_), bytes_.begin() + static_cast<long>(pos_ + n));
        pos_ += n;
        return true;
    }
    bool primitive(uint8_t type, uint8_t* first = nullptr) {
        const int size = primitiveSize(type);
        if (size < 0 || type == kNullPrimitive) return fail("unknown primitive type");
        // Peeks at the leading byte, which for a bool is the whole value. At the end of the stream
        // nothing is stored, and the read below fails.
        if (first && left()) *first = bytes_[pos_];
        if (size > 0) return skip(static_cast<size_t>(size));
        if (type == kDecimal || type == kStringPrimitive) return string(nullptr);
        uint8_t lead = 0;  // a char: one UTF-8 sequence
        if (!byte(lead)) return false;
        // The lead byte tells how many bytes follow: E2 in hex lies between E0 and EF, so two more
        // are skipped. 80 to BF cannot begin a sequence and are refused, as is F8 and above.
        const int more = lead < 0x80                   ? 0
                         : lead >= 0xC0 && lead < 0xE0 ? 1
                         : lead >= 0xE0 && lead < 0xF0 ? 2
                         : lead >= 0xF0 && lead < 0xF8 ? 3
                                                       : -1;
        return more >= 0 ? skip(static_cast<size_t>(more)) : fail("bad char");
    }

    // ---- records
    bool defineObject(int32_t id, Object o) {
        // emplace leaves an existing entry alone, so a repeated id cannot replace the first
        // object.
        if (!objects_.emplace(id, std::move(o)).second) return fail("object id used twice");
        return true;
    }

    // Reads one record of any type and reports in v what it amounts to. read() calls it for the
    // top level, elements() for array entries and classRecord() for members; an end record is
    // welcome to the first and an error to the other two.
    bool record(Value& v, int depth) {
        if (depth > kMaxDepth) return fail("objects nested too deep");
        uint8_t type = 0;
        if (!byte(type)) return false;
        switch (type) {
            case kLibrary: {
                int32_t id = 0;
                if (!int32(id) || !string(nullptr)) return false;
                libraries_.push_back(id);
                return record(v, depth + 1);  // a library record only precedes the record that needs it
            }
            case kClassWithId:
            case kSystemClassWithMembers:
            case kClassWithMembers:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes: return classRecord(type, v, depth);
            case kObjectString: {
                int32_t id = 0;
                if (!int32(id) || !string(nullptr)) return false;
                // The text is dropped but the id is kept, so a gameUnlocked that refers to a
                // string is reported as no bool array instead of a missing object.
                v = {Value::Object, id};
                return defineObject(id, {});
            }
            case kBinaryArray: return binaryArray(v, depth);
            case kArraySinglePrimitive: return singlePrimitiveArray(v);
            case kArraySingleObject:
            case kArraySingleString: {
                int32_t id = 0, length = 0;
                if (!int32(id) || !count(length, 0)) return false;
                v = {Value::Object, id};
                // The elements must be read even though their values are dropped: they may define
                // objects needed later, and their end is where the next record begins.
                return elements(length, depth) && defineObject(id, {});
            }
            case kMemberPrimitiveTyped: {
                uint8_t p = 0;
                v = {Value::Primitive};
                return byte(p) && primitive(p);
            }
            case kMemberReference: v = {Value::Reference}; return int32(v.id);
            case kObjectNull: v = {Value::Null, 0, 1}; return true;
            // One record for a run of nulls. The caller spreads the run over the places it covers,
            // using v.nulls.
            case kObjectNullMultiple256: {
                uint8_t n = 0;
                v = {Value::Null};
                if (!byte(n)) return false;
                v.nulls = n;
                return true;
            }
            case kObjectNullMultiple: {
                int32_t n = 0;
                v = {Value::Null};
                if (!count(n, 0)) return false;
                v.nulls = n;
                return true;
            }
            case kMessageEnd: v = {Value::End}; return true;
            default: return fail("unknown record type " + std::to_string(type));
        }
    }

    /// `n` values that are records (object and string arrays, untyped members); a null record
    /// may stand for several.
    bool elements(int64_t n, int depth) {
        while (n > 0) {
            Value v;
            if (!record(v, depth + 1)) return false;
            if (v.kind == Value::End) return fail("the message ends inside an object");
            // With 5 places, a reference and a run of 4 nulls leave 5 - 1 - 4 = 0; a run of 5
            // would leave -1 and is refused below. A run of 0 counts as 1, so n falls on every
            // pass.
            n -= v.kind == Value::Null ? std::max<int64_t>(v.nulls, 1) : 1;
        }
        return n == 0 || fail("nulls run past the end of an array");
    }

    // Reads a class in any of its five record forms: first the layout, looked up by id or read
    // here and stored, then one value per member in the order of the layout. The object is defined
    // last, after everything nested in it.
    bool classRecord(uint8_t type, Value& v, int depth) {
        int32_t id = 0;
        if (!int32(id)) return false;
        // Points into metadata_ while nested records may add further classes. That holds because
        // std::map leaves its entries in place; a vector could move them.
        const ClassMeta* meta = nullptr;
        if (type == kClassWithId) {
            int32_t metadataId = 0;
            if (!int32(metadataId)) return false;
            const auto it = metadata_.find(metadataId);
            if (it == metadata_.end()) return fail("refers to a class not seen before");
            meta = &it->second;
        } else {
            // A nested record must not reuse the id: the class being read keeps its metadata.
            if (metadata_.count(id) || objects_.count(id)) return fail("object id used twice");
            ClassMeta m;
            int32_t members = 0;
            // Each member name takes at least its length byte, so the count, and with it the
            // resize below, is bounded by the bytes left.
            if (!string(&m.name) || !count(members, 1)) return false;
            m.members.resize(static_cast<size_t>(members));
            for (auto& name : m.members)
                if (!string(&name)) return false;
            // The other forms leave types empty, and every value is then read as a record.
            if (type == kClassWithMembersAndTypes || type == kSystemClassWithMembersAndTypes) {
                m.types.resize(m.members.size());
                for (auto& t : m.types)  // every member's kind first, then each one's extra information
                    if (!byte(t.binary)) return false;
                for (auto& t : m.types)
                    if (!memberTypeInfo(t)) return false;
            }
            if (type == kClassWithMembers || type == kClassWithMembersAndTypes) {
                int32_t library = 0;
                if (!int32(library)) return false;
                // Libraries are collected as they are met, so the library record has to come
                // before the class that names it.
                if (std::find(libraries_.begin(), libraries_.end(), library) == libraries_.end())
                    return fail("the class names an unknown library");
            }
            meta = &(metadata_[id] = std::move(m));
        }
        Object o;
        o.isClass = true;
        o.className = meta->name;
        int64_t pendingNulls = 0;
        for (size_t i = 0; i < meta->members.size(); ++i) {
            Value member;
            // This member is covered by an earlier run of nulls and has no bytes of its own: a run
            // of 3 read for member 0 leaves 2 pending, for members 1 and 2.
            if (pendingNulls > 0) {
                --pendingNulls;
                member = {Value::Null, 0, 1};
            } else if (!meta->types.empty() && meta->types[i].binary == kPrimitive) {
                // A declared primitive stands in the stream as bare bytes without a record byte.
                // member keeps its default kind, Primitive, which resolve() refuses for
                // gameUnlocked.
                if (!primitive(meta->types[i].primitive)) return false;
            } else {
                if (!record(member, depth + 1)) return false;
                if (member.kind == Value::End) return fail("the message ends inside an object");
                if (member.kind == Value::Null) pendingNulls = std::max<int64_t>(member.nulls, 1) - 1;
            }
            if (meta->members[i] == "gameUnlocked") {
                o.unlocked = member;
                if (!meta->types.empty()) o.unlockedType = meta->types[i];
            }
        }
        if (pendingNulls > 0) return fail("nulls run past the members of a class");
        v = {Value::Object, id};
        return defineObject(id, std::move(o));
    }

    /// The additional type information of a member whose kind byte was read already.
    bool memberTypeInfo(MemberType& t) {
        switch (t.binary) {
            case kPrimitive:
            case kPrimitiveArray:
                if (!byte(t.primitive)) return false;
                return (primitiveSize(t.primitive) >= 0 && t.primitive != kNullPrimitive) ||
                       fail("unknown primitive type");
            case kSystemClass: return string(nullptr);
            case kClass: {
                int32_t library = 0;
                return string(nullptr) && int32(library);
            }
            case kString:
            case kObject:
            case kObjectArray:
            case kStringArray: return true;
            // How many bytes follow depends on the kind, so after an unknown one the start of the
            // next item cannot be found.
            default: return fail("unknown member type");
        }
    }

    /// `n` raw primitives; bools are kept when `out` is given.
    bool primitives(uint8_t type, int64_t n, std::vector<bool>* out) {
        const int size = primitiveSize(type);
        if (size < 0 || type == kNullPrimitive) return fail("unknown primitive type");
        // Comes before reserve, so that a false length cannot claim memory. With 16 bytes left, 2
        // values of size 8 pass and 3 do not; types of variable size are counted at 1 byte, the
        // least they take.
        if (n > static_cast<int64_t>(left()) / std::max(size, 1)) return fail("array runs past the end");
        if (out) out->reserve(static_cast<size_t>(n));
        for (int64_t i = 0; i < n; ++i) {
            uint8_t first = 0;
            if (!primitive(type, &first)) return false;
            if (out) out->push_back(first != 0);  // a non-zero value byte reads as true
        }
        return true;
    }

    bool singlePrimitiveArray(Value& v) {
        int32_t id = 0, length = 0;
        uint8_t type = 0;
        if (!int32(id) || !count(length, 0) || !byte(type)) return false;
        Object o;
        std::vector<bool> values;
        // primitives() would refuse the full length and keep nothing, so it is given the bytes
        // that are left: a length of 9 with 4 bytes remaining yields 4 flags.
        if (salvage_ && type == kBoolean && static_cast<size_t>(length) > left()) {
            // Cut inside the flags: the ones before the cut are whole.
            primitives(type, static_cast<int64_t>(left()), &values);
            defineObject(id, {.bools = std::move(values)});
            // Still a failure, since nothing can follow; read() then resolves the root with the
            // flags just stored.
            return fail("ends inside the flags");
        }
        if (!primitives(type, length, type == kBoolean ? &values : nullptr)) return false;
        if (type == kBoolean) o.bools = std::move(values);
        v = {Value::Object, id};
        return defineObject(id, std::move(o));
    }

    // Reads the general array form: dimensions, then the element type, then the elements. Flags
    // are kept for a plain one-dimensional bool array; other arrays are read to register their ids
    // and reach the next record.
    bool binaryArray(Value& v, int depth) {
        int32_t id = 0, rank = 0;
        uint8_t shape = 0;
        if (!int32(id) || !byte(shape) || !count(rank, 4)) return false;
        if (shape > 5 || rank == 0) return fail("bad array shape");
        int64_t total = 1;
        for (int32_t r = 0; r < rank; ++r) {
            int32_t length = 0;
            if (!count(length, 0)) return false;
            constexpr int64_t kCap = int64_t{1} << 40;  // far beyond any input; refused below
            // The limit is tested by division before multiplying, so the product cannot overflow:
            // lengths 3 and 4 give 12. A zero length makes the total 0, and it stays 0 whatever
            // follows.
            total = length == 0 ? 0 : total > kCap / length ? kCap : total * length;
        }
        if (shape >= 3)  // the offset shapes give each dimension's lower bound
            for (int32_t r = 0; r < rank; ++r) {
                int32_t bound = 0;
                if (!int32(bound)) return false;
            }
        MemberType t;
        if (!byte(t.binary) || !memberTypeInfo(t)) return false;
        Object o;
        const bool boolVector = shape == 0 && rank == 1 && t.binary == kPrimitive && t.primitive == kBoolean;
        if (t.binary == kPrimitive) {
            std::vector<bool> values;
            if (!primitives(t.primitive, total, boolVector ? &values : nullptr)) return false;
            if (boolVector) o.bools = std::move(values);
        } else {
            if (total > static_cast<int64_t>(left())) return fail("array runs past the end");
            if (!elements(total, depth)) return false;
        }
        v = {Value::Object, id};
        return defineObject(id, std::move(o));
    }

    const std::vector<uint8_t>& bytes_;
    const bool salvage_;
    size_t pos_ = 0;
    std::vector<int32_t> libraries_;
    // A class id enters here before its members are read and enters objects_ after them;
    // classRecord checks both maps to catch an id reused in between.
    std::map<int32_t, ClassMeta> metadata_;
    std::map<int32_t, Object> objects_;
};

}  // namespace

std::optional<Data> salvageData(const std::vector<uint8_t>& bytes) { return NrbfReader(bytes, true).read(); }

std::optional<Data> decodeData(const std::vector<uint8_t>& bytes, std::string* error) {
    NrbfReader r(bytes, false);
    std::optional<Data> d = r.read();
    // Written on failure alone; after a success the caller's string keeps what it had.
    if (!d && error) *error = r.error;
    return d;
}

}  // namespace aj

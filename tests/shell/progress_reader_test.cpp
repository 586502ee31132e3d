// The progress reader against streams built by hand from the published MS-NRBF record layout:
// every form BinaryFormatter may write for a Data with a bool array reads as .NET reads it,
// and what the store cannot use is refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/progress/data.h"

namespace aj {
namespace {

/// Little-endian integers and length-prefixed strings, as the format writes them.
struct Stream {
    // Each append method adds to the end of this and returns the stream, so a chained call reads
    // in the order the bytes will lie.
    std::vector<uint8_t> b;
    Stream& u8(int v) { return b.push_back(static_cast<uint8_t>(v)), *this; }
    Stream& bytes(std::initializer_list<int> v) {
        for (int x : v) u8(x);
        return *this;
    }
    // The value goes through uint32_t so that shifting a negative number is well defined: -1
    // becomes FF FF FF FF, 42 becomes 2A 00 00 00.
    Stream& i32(int32_t v) {
        for (int i = 0; i < 4; ++i) u8(static_cast<int>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    // The length counts UTF-8 bytes, not characters, and goes out in groups of seven bits, lowest
    // first, with the high bit set while more follow. A length of 200 is written as C8 01. The
    // do-while still writes one zero byte for an empty string.
    Stream& str(const std::string& s) {
        auto n = static_cast<uint32_t>(s.size());
        do {
            u8(static_cast<int>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
            n >>= 7;
        } while (n);
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Records by their type numbers.
    Stream& header(int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    Stream& library(int32_t id, const std::string& name =
                                    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null") {
        return u8(12).i32(id).str(name);
    }
    // Writes only the part that class records 2 to 5 share. The caller must add what its type
    // calls for next: member types for 4 and 5, then a library id for 3 and 5, then the member
    // values in the order of the names.
    Stream& classInfo(int type, int32_t id, const std::string& name, std::initializer_list<const char*> members) {
        u8(type).i32(id).str(name).i32(static_cast<int32_t>(members.size()));
        for (const char* m : members) str(m);
        return *this;
    }
    // Values are ints, not bools, so that a case can store a true as 2 or 255. The 1 before them
    // is the element type, Boolean.
    Stream& boolArray(int32_t id, std::initializer_list<int> values) {
        u8(15).i32(id).i32(static_cast<int32_t>(values.size())).u8(1);
        return bytes(values);
    }
    // A reference may come before the object it names, so the reader can settle it only after
    // later records have been read.
    Stream& reference(int32_t id) { return u8(9).i32(id); }
    Stream& end() { return u8(11); }
};

// Nine values in an uneven pattern, so that a reader off by one byte gives a different result.
// kSomeValue is the same list as bools; change the two together.
const std::initializer_list<int> kSome = {1, 1, 0, 1, 0, 0, 0, 0, 1};
const std::vector<bool> kSomeValue = {true, true, false, true, false, false, false, false, true};

/// Data with only gameUnlocked, typed, the array after it: the store's own layout.
Stream plainData(std::initializer_list<int> values = kSome) {
    // In {7, 1}, 7 says the member is an array of primitives and 1 that its elements are Boolean;
    // the 2 after it is the library id given just before. The object holds only a reference to id
    // 3, and the array follows as a record of its own.
    Stream s;
    s.header().library(2).classInfo(5, 1, "Data", {"gameUnlocked"}).bytes({7, 1}).i32(2);
    return s.reference(3).boolArray(3, values).end();
}

/// Data with members of every kind around gameUnlocked, typed: the bytes each one takes are
/// known only from its type information.
Stream richData() {
    const std::string list = "System.Collections.Generic.List`1[[System.Int32, mscorlib]]";
    Stream s;
    s.header().library(2);
    s.classInfo(5, 1, "Data",
                {"level", "ratio", "initial", "money", "name", "nothing", "twoNulls", "alsoNull", "when", "scores",
                 "tags", "things", "gameUnlocked", "list", "inner", "again", "flag"});
    // Kinds: int32, double, char, decimal (primitives); string; three objects; a date (primitive);
    // int32[], string[], object[], bool[]; a system class; a class twice; a bool.
    s.bytes({0, 0, 0, 0, 1, 2, 2, 2, 0, 7, 6, 5, 7, 3, 4, 4, 0});
    // Only kinds that need more detail have an entry here, in member order: a primitive or
    // primitive array gives its element type, a system class its name, a class its name and
    // library id. Strings, objects, object[] and string[] add nothing, so 17 kinds give 11
    // entries.
    s.bytes({8, 6, 3, 5, 13, 8, 1}).str(list).str("Info").i32(11).str("Info").i32(11).u8(1);
    s.i32(2);                                                                        // the class's library
    // Typed primitives have no record byte in front, so one wrong width shifts all that follows.
    // The char takes two bytes here because it is stored as UTF-8, and the decimal is a
    // length-prefixed string.
    s.i32(42).bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F}).bytes({0xC3, 0xA9}).str("1.5");  // 42, 1.5, 'é', 1.5m
    s.u8(6).i32(4).str("Ayşe");                                                      // name
    s.u8(10);                                                                        // nothing
    // One record fills two members, so the reader has to carry the second null over to alsoNull
    // instead of reading a new record for it.
    s.u8(13).u8(2);                                                                  // twoNulls, alsoNull
    s.bytes({1, 2, 3, 4, 5, 6, 7, 8});                                               // when
    s.reference(5).reference(6);                                                     // scores, tags
    // The four elements come from three records: a typed int32 of -1, a single null, and a run of
    // two nulls with a 32-bit count.
    s.u8(16).i32(7).i32(4).u8(8).u8(8).i32(-1).u8(10).u8(14).i32(2);                 // things: -1, null, 2 nulls
    s.reference(8);                                                                  // gameUnlocked
    // A system class belongs to no named library, so its values start right after the type
    // details, without a library id.
    s.classInfo(4, 9, list, {"_items", "_size", "_version"}).bytes({7, 0, 0}).bytes({8, 8, 8});
    s.reference(10).i32(1).i32(3);  // list
    // A library record may stand between member values and is not itself a value. Id 11 was
    // already used in the type details above, before this record names it.
    s.library(11, "Other, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    s.classInfo(5, 12, "Info", {"note", "count"}).bytes({1, 0}).u8(8).i32(11);
    s.u8(6).i32(13).str("hi").i32(7);       // inner
    // Record 1 gives a new object id, 14, and the id of an earlier object of the same class, 12.
    // Names and types come from that one, so only the values follow.
    s.u8(1).i32(14).i32(12).u8(10).i32(8);  // again: the same class by id; note null, count 8
    s.u8(1);                                // flag
    // The referenced objects follow, each in a form of its own.
    s.u8(15).i32(5).i32(2).u8(8).i32(10).i32(20);
    // Three elements: a new string with its own id, a null, and a reference back to the "hi" that
    // was defined inside inner.
    s.u8(17).i32(6).i32(3).u8(6).i32(15).str("a").u8(10).reference(13);
    s.boolArray(8, kSome);
    s.u8(15).i32(10).i32(1).u8(8).i32(99);
    return s.end();
}

TEST(ProgressReader, EveryFormBinaryFormatterWritesReadsAsDotNetReadsIt) {
    struct Case {
        const char* what;
        std::function<Stream()> make;
        std::vector<bool> value;
    };
    const Case cases[] = {
        {"the store's own layout", [] { return plainData(); }, kSomeValue},
        {"members without types, the array referred to",
         [] {
             // Record 3 carries no member types, so each value has to start with a record byte
             // that tells what it is.
             Stream s;
             s.header().library(2).classInfo(3, 1, "Data", {"gameUnlocked"}).i32(2);
             return s.reference(3).boolArray(3, kSome).end();
         },
         kSomeValue},
        {"members without types, the array inline",
         [] {
             Stream s;
             s.header().library(2).classInfo(3, 1, "Data", {"gameUnlocked"}).i32(2);
             return s.boolArray(3, kSome).end();
         },
         kSomeValue},
        {"members without types around it, primitives as typed records",
         [] {
             Stream s;
             s.header().library(2).classInfo(3, 1, "Data", {"a", "gameUnlocked", "b", "c"}).i32(2);
             // Four values for a, gameUnlocked, b and c: an int64 of 5 written as two halves, low
             // half first; the reference; a string as a typed primitive; a null.
             s.u8(8).u8(9).i32(5).i32(0).reference(3).u8(8).u8(18).str("text").u8(10);
             return s.boolArray(3, kSome).end();
         },
         kSomeValue},
        {"members of every kind before and after it", [] { return richData(); }, kSomeValue},
        {"a one-dimensional BinaryArray",
         [] {
             Stream s;
             s.header().library(2).classInfo(5, 1, "Data", {"gameUnlocked"}).bytes({7, 1}).i32(2).reference(3);
             // The general array record: id 3, shape 0 (single), rank 1, length 4, then element
             // kind 0 (primitive) and type 1 (Boolean) before the four values.
             s.u8(7).i32(3).u8(0).i32(1).i32(4).u8(0).u8(1).bytes({1, 0, 1, 1});
             return s.end();
         },
         {true, false, true, true}},
        {"the array inside another member, referred to afterwards",
         [] {
             Stream s;
             s.header().library(2).classInfo(5, 1, "Data", {"box", "gameUnlocked"}).bytes({5, 7, 1}).i32(2);
             // Here the array is defined before the reference to it, so objects nested inside
             // other members must be remembered by id too.
             s.u8(16).i32(4).i32(2).boolArray(3, kSome).u8(10);  // box: an object[] holding the array
             return s.reference(3).end();
         },
         kSomeValue},
        {"the array after other top-level objects",
         [] {
             Stream s;
             s.header().library(2).classInfo(5, 1, "Data", {"name", "gameUnlocked"}).bytes({1, 7, 1}).i32(2);
             s.reference(4).reference(3).u8(6).i32(4).str("x");
             s.u8(16).i32(5).i32(0);  // an empty object array nobody refers to
             return s.boolArray(3, kSome).end();
         },
         kSomeValue},
        {"a system class as the record before it",
         [] {
             Stream s;
             s.header().library(2).classInfo(3, 1, "Data", {"version", "gameUnlocked"}).i32(2);
             // Record 2 has neither types nor a library id, so both numbers come as typed int32
             // records straight after the names.
             s.classInfo(2, 4, "System.Version", {"_Major", "_Minor"}).u8(8).u8(8).i32(1).u8(8).u8(8).i32(0);
             return s.reference(3).boolArray(3, kSome).end();
         },
         kSomeValue},
        {"bytes after the end of the message",
         [] {
             return plainData().bytes({0xDE, 0xAD, 0xBE, 0xEF});
         },
         kSomeValue},
        {"five entries",
         [] {
             return plainData({1, 0, 1, 0, 1});
         },
         {true, false, true, false, true}},
        {"twelve entries, values other than one",
         [] {
             return plainData({1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255});
         },
         {true, true, false, false, false, false, false, false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto d = decodeData(c.make().b, &why);
        // Must be an assert, since the next lines read through d.
        ASSERT_TRUE(d.has_value()) << c.what << ": " << why;
        EXPECT_EQ(d->gameUnlocked, c.value) << c.what;
        EXPECT_EQ(encodeData(*d).size(), kDataFileSize) << c.what << " is saved in the one layout";
    }
}

TEST(ProgressReader, WhatTheStoreCannotUseIsRefused) {
    struct Case {
        const char* what;
        std::function<Stream()> make;
    };
    const Case cases[] = {
        {"another class name",
         [] {
             Stream s;
             // This stream is well formed and differs from the accepted layout only in the class
             // name, so the refusal can come from nothing else.
             s.header().library(2).classInfo(5, 1, "Progress", {"gameUnlocked"}).bytes({7, 1}).i32(2);
             return s.reference(3).boolArray(3, kSome).end();
         }},
        {"a null array",
         [] {
             Stream s;
             s.header().library(2).classInfo(5, 1, "Data", {"gameUnlocked"}).bytes({7, 1}).i32(2);
             return s.u8(10).end();
         }},
        {"no gameUnlocked member",
         [] {
             Stream s;
             // The type details {0, 8} make level an int32, so the 3 below is its value and not a
             // reference.
             s.header().library(2).classInfo(5, 1, "Data", {"level"}).bytes({0, 8}).i32(2);
             return s.i32(3).end();
         }},
        {"a reference to nothing",
         [] {
             Stream s;
             s.header().library(2).classInfo(5, 1, "Data", {"gameUnlocked"}).bytes({7, 1}).i32(2);
             return s.reference(3).boolArray(4, kSome).end();
         }},
        {"an int array",
         [] {
             Stream s;
             s.header().library(2).classInfo(5, 1, "Data", {"gameUnlocked"}).bytes({7, 8}).i32(2).reference(3);
             return s.u8(15).i32(3).i32(1).u8(8).i32(1).end();
         }},
        {"a two-dimensional bool array",
         [] {
             Stream s;
             s.header().library(2).classInfo(5, 1, "Data", {"gameUnlocked"}).bytes({7, 1}).i32(2).reference(3);
             // Shape 2 is rectangular and rank 2 brings two lengths, 1 and 2, so 1 * 2 = 2 values
             // follow. The elements are Boolean; only the number of dimensions is unfit.
             s.u8(7).i32(3).u8(2).i32(2).i32(1).i32(2).u8(0).u8(1).bytes({1, 1});
             return s.end();
         }},
        {"a class from a library never named",
         [] {
             Stream s;
             s.header().library(2).classInfo(5, 1, "Data", {"gameUnlocked"}).bytes({7, 1}).i32(7);
             return s.reference(3).boolArray(3, kSome).end();
         }},
        {"an array claiming more values than follow",
         [] {
             Stream s;
             s.header().library(2).classInfo(5, 1, "Data", {"gameUnlocked"}).bytes({7, 1}).i32(2).reference(3);
             // The length is the largest int32 while two values follow. It has to be checked
             // against the bytes left before it is used to reserve or read anything.
             return s.u8(15).i32(3).i32(0x7FFFFFFF).u8(1).bytes({1, 1}).end();
         }},
        {"objects nested without end",
         [] {
             Stream s;
             s.header().library(2);
             // Each array has one element, which is the next array, so the depth grows by one
             // every nine bytes. A reader that calls itself for each level needs a limit on depth,
             // or input like this can use up the stack.
             for (int i = 0; i < 5000; ++i) s.u8(16).i32(10 + i).i32(1);
             return s;
         }},
    };
    for (const Case& c : cases) {
        // Starts empty for each case, so the check below proves that this refusal gave a reason of
        // its own.
        std::string why;
        EXPECT_FALSE(decodeData(c.make().b, &why).has_value()) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    // Every cut of the richest stream before its end record is a truncated stream.
    const std::vector<uint8_t> rich = richData().b;
    // Cutting at one length after another ends the data inside records of many kinds, including
    // between the bytes of a number or string. The reason is left out of the call, which covers
    // decodeData without a place to put it.
    for (size_t keep = 0; keep + 1 < rich.size(); ++keep)
        EXPECT_FALSE(decodeData(std::vector<uint8_t>(rich.begin(), rich.begin() + static_cast<long>(keep))).has_value())
            << keep << " bytes";
}

}  // namespace
}  // namespace aj

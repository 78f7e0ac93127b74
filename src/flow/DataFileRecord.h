#pragma once
// gameData.dat's bytes: one object of the class "IO+DataFile" in the .NET binary record format (a
// serialisation header, the library, the class record with its six primitive members, their values, the
// message end), so the file keeps the layout that the game has always written.
#include <string>
#include <string_view>

#include "flow/DataFile.h"

namespace nock {

// The library record's name: the module that defines the record's class. Readers ignore it.
inline constexpr std::string_view kDataFileLibrary = "nock_game, Version=0.1.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kDataFileClass = "IO+DataFile";

std::string encodeDataFile(const DataFile& values);
// The same bytes into `bytes`, which keeps its room from one save to the next.
void encodeDataFile(const DataFile& values, std::string& bytes);

struct DataFileReadResult {
  DataFile values;
  std::string error;  // empty when the bytes held a complete record; else why they could not be read
  bool ok() const { return error.empty(); }
};

// Takes the six members by name from the class record, so their order does not matter; members of other
// names with fixed-size primitive values are skipped. Anything else is an error: a short or damaged file,
// another record type or class, a missing member or one of the wrong type.
DataFileReadResult decodeDataFile(std::string_view bytes);

}  // namespace nock

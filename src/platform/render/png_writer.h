#pragma once
// Writes an RGB image to a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace nock {

// rgb: width * height * 3 bytes, rows from the bottom (as OpenGL reads them); the file gets them top first.
bool writePngBottomUp(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace nock

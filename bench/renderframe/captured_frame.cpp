/*
 * Copies a collected frame and its interface list into plain vectors that hold no pointer to the
 * source meshes, and counts the draws such a copy stands for.
 */
#include "captured_frame.h"

#include <map>

namespace nock::bench {

int CapturedFrame::drawCalls() const {
  int n = 0;
  for (const CapturedPass& p : passes) {
    // A pass without width or height adds neither its sky nor its runs: a 0 by 720 pass with three
    // runs counts 0.
    if (p.pixels.z <= 0 || p.pixels.w <= 0) continue;
    n += (p.clear == Camera::ClearFlags::Sky ? 1 : 0) + static_cast<int>(p.runs.size());
  }
  for (const UiBatch& b : uiBatches) n += b.indexCount > 0 ? 1 : 0;
  return n;
}

CapturedFrame capture(const DrawCollector& frame, const UiDrawList& ui) {
  CapturedFrame out;
  std::map<const Mesh*, int> meshIndex;
  for (const CameraPass& p : frame.passes()) {
    CapturedPass cp{p.viewProjection, p.skyInverse, p.eye, p.pixels, p.clear, p.background, {}};
    for (uint32_t i = p.firstRun; i < p.firstRun + p.runCount; ++i) {
      const DrawRun& r = frame.runs()[i];
      int mesh = -1;
      if (r.mesh) {
        // Keyed by address, so runs that share a mesh share one copy. The size is read before the
        // push, so it is the new copy's index.
        auto [it, fresh] = meshIndex.try_emplace(r.mesh, static_cast<int>(out.meshes.size()));
        if (fresh) out.meshes.push_back({r.mesh->vertices, r.mesh->indices});
        mesh = it->second;
      }
      cp.runs.push_back({mesh, r.firstInstance, r.instanceCount, r.firstLineVertex, r.lineVertexCount, r.translucent,
                         r.cullBackFaces});
    }
    out.passes.push_back(std::move(cp));
  }
  // Copied whole and in order, because the runs keep their original offsets into these arrays.
  out.instances = frame.instances();
  out.lineVertices = frame.lineVertices();
  out.lighting = frame.lighting();
  out.uiVertices = ui.vertices;
  out.uiIndices = ui.indices;
  out.uiBatches = ui.batches;
  if (ui.atlas) {
    out.atlasWidth = ui.atlas->width;
    out.atlasHeight = ui.atlas->height;
    out.atlasPixels = ui.atlas->pixels;
  }
  return out;
}

}  // namespace nock::bench

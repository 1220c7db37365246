#pragma once

#include "frontend/render/GlApi.h"

#include "frontend/render/MeshData.h"

namespace ws::frontend {

/// A shape living on the GPU: vertex array, vertex buffer and index buffer, released with the
/// object. Move-only, because two owners of one GL name would delete it twice.
class GlMesh {
  public:
    GlMesh() = default;
    explicit GlMesh(const MeshData& data);
    ~GlMesh();
    GlMesh(GlMesh&& other) noexcept;
    GlMesh& operator=(GlMesh&& other) noexcept;
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    /// Draws all triangles; the caller has bound the program and set its uniforms.
    void draw() const;
    /// Draws `count` indices from index `first` on (a run of whole triangles).
    void drawRange(std::uint32_t first, std::uint32_t count) const;
    /// Replaces the copies drawInstances() draws; made when a scene is laid out, not per frame.
    void setInstances(const std::vector<MeshData::Instance>& instances);
    /// Draws every copy set last in one call.
    void drawInstances() const;
    /// Draws `count` of the copies from `first` on, in one call.
    void drawInstances(std::uint32_t first, std::uint32_t count) const;
    bool empty() const { return indexCount_ == 0; }

  private:
    void release();

    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    GLsizei indexCount_ = 0;
    GLsizei instanceCount_ = 0;
};

}  // namespace ws::frontend

/*
 * Owns the GL objects of one mesh and issues its draw calls. The constructor uploads vertices and
 * indices and records their layout in a vertex array, so a plain draw only has to bind that array.
 * setInstances() adds a further buffer of per-copy data to the same array, which both
 * drawInstances() forms read. A name of 0 means "not owned", and moving and releasing rely on it.
 * Creation, drawing and release all need the GL context to be current.
 */
#include "frontend/render/GlMesh.h"

#include <cstddef>
#include <utility>

namespace ws::frontend {

GlMesh::GlMesh(const MeshData& data) : indexCount_(static_cast<GLsizei>(data.indices.size())) {
    using Vertex = MeshData::Vertex;
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers its index buffer, so this bind must happen while the array is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Attribute locations 0..2 match the layout qualifiers of the renderer's shaders.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    // Unbound so that a later index buffer or attribute change meant for something else cannot
    // alter this mesh.
    glBindVertexArray(0);
}

void GlMesh::setInstances(const std::vector<MeshData::Instance>& instances) {
    using Instance = MeshData::Instance;
    glBindVertexArray(vertexArray_);
    // The buffer is created on the first call and its name reused afterwards; later calls only
    // replace its contents.
    if (instanceBuffer_ == 0) {
        glGenBuffers(1, &instanceBuffer_);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // Locations 4 and 5 advance once per copy; without this buffer they hold the constant
        // values GlRenderer sets, which leave a mesh where its transform puts it.
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(offsetof(Instance, place)));
        glVertexAttribDivisor(4, 1);
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(offsetof(Instance, size)));
        glVertexAttribDivisor(5, 1);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STATIC_DRAW);
    // An empty list leaves the buffer in place but sets the count to 0, which makes the
    // drawInstances() without arguments return early.
    instanceCount_ = static_cast<GLsizei>(instances.size());
    glBindVertexArray(0);
}

void GlMesh::drawInstances(std::uint32_t first, std::uint32_t count) const {
    using Instance = MeshData::Instance;
    // Nothing here checks the range against instanceCount_, so the caller must keep first + count
    // within the copies set last.
    if (count == 0 || instanceBuffer_ == 0) {
        return;
    }
    glBindVertexArray(vertexArray_);
    // OpenGL ES 3.0 has no base instance, so the copies' attributes start further in instead.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Attribute offsets are in bytes: if an Instance took 32 bytes, a first of 3 would start at
    // byte 96.
    const std::size_t base = static_cast<std::size_t>(first) * sizeof(Instance);
    // The pointer call captures whichever buffer is bound to GL_ARRAY_BUFFER at that moment, and
    // that binding is not part of the vertex array, hence the explicit bind above.
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, place)));
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, size)));
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
}

void GlMesh::drawInstances() const {
    // A count above 0 also proves that the instance buffer exists, as only setInstances() raises
    // it.
    if (instanceCount_ == 0) {
        return;
    }
    glBindVertexArray(vertexArray_);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, instanceCount_);
}

GlMesh::~GlMesh() {
    release();
}

// Leaves the source with zero names and counts, so its destructor deletes nothing and it reports
// itself empty.
GlMesh::GlMesh(GlMesh&& other) noexcept
    : vertexArray_(std::exchange(other.vertexArray_, 0)),
      vertexBuffer_(std::exchange(other.vertexBuffer_, 0)),
      indexBuffer_(std::exchange(other.indexBuffer_, 0)),
      instanceBuffer_(std::exchange(other.instanceBuffer_, 0)),
      indexCount_(std::exchange(other.indexCount_, 0)),
      instanceCount_(std::exchange(other.instanceCount_, 0)) {}

GlMesh& GlMesh::operator=(GlMesh&& other) noexcept {
    // Without this test, moving a mesh onto itself would delete its own GL objects and leave it
    // empty.
    if (this != &other) {
        release();
        vertexArray_ = std::exchange(other.vertexArray_, 0);
        vertexBuffer_ = std::exchange(other.vertexBuffer_, 0);
        indexBuffer_ = std::exchange(other.indexBuffer_, 0);
        instanceBuffer_ = std::exchange(other.instanceBuffer_, 0);
        indexCount_ = std::exchange(other.indexCount_, 0);
        instanceCount_ = std::exchange(other.instanceCount_, 0);
    }
    return *this;
}

void GlMesh::draw() const {
    glBindVertexArray(vertexArray_);
    // With an index buffer bound, the last argument is a byte offset into it, so nullptr means the
    // first index. The vertex array stays bound afterwards.
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

void GlMesh::drawRange(std::uint32_t first, std::uint32_t count) const {
    glBindVertexArray(vertexArray_);
    // The offset is in bytes while `first` counts indices: 6 becomes byte 24. The range is not
    // checked against indexCount_.
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::size_t>(first) * sizeof(std::uint32_t)));
}

void GlMesh::release() {
    // The constructor makes these three names together, so testing one covers them all.
    if (vertexArray_ != 0) {
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
    }
    // Tested separately because a mesh without copies never gets this buffer.
    if (instanceBuffer_ != 0) {
        glDeleteBuffers(1, &instanceBuffer_);
    }
    // Zeroing makes a second release() do nothing and lets operator= take over new names straight
    // afterwards.
    vertexArray_ = vertexBuffer_ = indexBuffer_ = instanceBuffer_ = 0;
    indexCount_ = instanceCount_ = 0;
}

}  // namespace ws::frontend

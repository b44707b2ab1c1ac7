#pragma once
#include <GL/gl.h>

// One texture of a scene: the JPEG it was filled from and its OpenGL texture. Scenes keep program-wide
// slots; a slot starts empty and deletes its texture at program end.
// The picture that stands in for one that cannot be had: a 2 × 2 black-and-white checker with its mipmaps,
// uploaded into the bound texture.
void UploadCheckerPicture();

class TextureSlot {
 public:
  TextureSlot() : fileName{}, glName(0), width(0), height(0) {}
  TextureSlot(const TextureSlot&) = delete;
  TextureSlot& operator=(const TextureSlot&) = delete;
  ~TextureSlot();

  // Forgets the texture without deleting it (what construction does).
  void Reset();

  // Fills the slot from a JPEG file, with a second JPEG as alpha mask when `maskFileName` is given, with a
  // full mipmap chain. A null file name returns false and leaves the slot as it was. Once started, the slot
  // always ends up holding a texture: when a picture cannot be had (missing or corrupt file, mask of another
  // size) it holds a 2 × 2 black-and-white checker and the result is false.
  bool Load(const char* fileName, const char* maskFileName = nullptr);

  void Bind() const;
  void Delete();  // harmless on an empty slot

  char fileName[64];  // as given, cut to 63 characters
  GLuint glName;      // the OpenGL texture name + 1; 0 when the slot is empty
  int width;          // 2 after the checker was loaded; not kept otherwise
  int height;
};

/* The Ogg Vorbis decoder from the stb collection, compiled once for the clip loader. */
#include <stb_vorbis.h>

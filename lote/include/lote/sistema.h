// What velorin-lote asks of the system it runs on, the same on Linux and
// on Windows: files by their UTF-8 names, bytes in and out untouched,
// messages that a terminal or a Windows console shows readably.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace lote {

// Opens a file by its UTF-8 name ("rb", "wb"); on Windows through the wide
// functions, so that any Unicode name will do.  Null, with errno, when it
// cannot.
std::FILE* AbrirFichero(const std::string& nombre, const char* modo);

// Standard input and output as bytes: on Windows no LF becomes CR LF, nor
// the other way round.
void EntradaYSalidaBinarias();

// The size of the file behind a stream, or 0 when it is not a regular file.
std::uint64_t TamanoDe(std::FILE* fichero);

// Reads up to `cuanto` bytes of the file behind the stream from byte
// `posicion`, whatever the stream's own position, into `destino`; from any
// thread at once.  `leidos`: how many, fewer only at the end of the file.
// False, with errno, when the system cannot.
bool LeerEn(std::FILE* fichero, std::uint64_t posicion, char* destino, std::size_t cuanto,
            std::size_t& leidos);

// Writes all of `texto` into the file behind the stream from byte
// `posicion`, past whatever the stream holds unwritten; from any thread at
// once.  False, with errno, when the system cannot.
bool EscribirEn(std::FILE* fichero, std::uint64_t posicion, std::string_view texto);

// Whether the file of that name is the very file behind the stream.
bool EsElMismo(std::FILE* fichero, const std::string& nombre);

// Whether that name is a folder's.
bool EsCarpeta(const std::string& nombre);

// How many processors the process may run on: those of its affinity
// (sched_getaffinity on Linux, the process's affinity mask on Windows); 1
// when the system does not say.
std::size_t ProcesadoresDisponibles();

// Whether standard error goes to a terminal (or a Windows console).
bool ErrorEsTerminal();

// Writes UTF-8 text to standard error, or to standard output: to a Windows
// console as its own characters, whatever its code page; to a file or a
// pipe as UTF-8.  Standard output is flushed: a text that does not all get
// there (a full disk, a closed pipe) throws std::system_error.
void EscribirError(std::string_view texto);
void EscribirSalida(std::string_view texto);

}  // namespace lote

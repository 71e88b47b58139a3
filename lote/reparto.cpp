#include "lote/reparto.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace lote {

namespace {

#ifdef _WIN32
// Windows' own slim lock and condition variable.  winpthreads, under the
// standard library's, waits on events and semaphores, each wait under Wine
// a trip to its server; these wait in the process.
class Cerrojo {
 public:
  void lock() { AcquireSRWLockExclusive(&l_); }
  void unlock() { ReleaseSRWLockExclusive(&l_); }
  SRWLOCK* Nativo() { return &l_; }

 private:
  SRWLOCK l_ = SRWLOCK_INIT;
};

class Condicion {
 public:
  void wait(std::unique_lock<Cerrojo>& l) {
    SleepConditionVariableSRW(&c_, l.mutex()->Nativo(), INFINITE, 0);
  }
  void notify_one() { WakeConditionVariable(&c_); }
  void notify_all() { WakeAllConditionVariable(&c_); }

 private:
  CONDITION_VARIABLE c_ = CONDITION_VARIABLE_INIT;
};
#else
using Cerrojo = std::mutex;
using Condicion = std::condition_variable;
#endif

// The blocks in flight, each in a slot of a ring filled and emptied in the
// input's order.  Every thread does each stage in turn: it writes what is
// done and next in order, or else reads a block and converts it.  So a
// block is converted where it was read, its text still in that processor's
// cache, the one it converted is most often the next to write, and there
// are never more threads than converters.
class Ronda {
 public:
  Ronda(std::size_t hilos, const Etapas& etapas)
      : hilos_(hilos), etapas_(etapas), bloques_(2 * hilos + 2), estados_(bloques_.size()) {}

  void Recorrer() {
    Trabajar(0);  // the calling thread is the first
    {
      // Once it has stopped, no other starts.
      std::lock_guard<Cerrojo> l(m_);
      cerrado_ = true;
    }
    for (std::thread& t : obreros_)
      t.join();
    if (fallo_) std::rethrow_exception(fallo_);
  }

 private:
  enum class Estado : std::uint8_t { Libre, Leido, Hecho };

  Bloque& Hueco(std::uint64_t n) { return bloques_[n % bloques_.size()]; }
  Estado& EstadoDe(std::uint64_t n) { return estados_[n % bloques_.size()]; }

  void Trabajar(std::size_t hilo) {
    try {
      std::unique_lock<Cerrojo> l(m_);
      while (!parar_) {
        // The ordered writer: whoever finds the next block done writes it,
        // and those done after it.
        if (!escribiendo_ && escritos_ < leidos_ && EstadoDe(escritos_) == Estado::Hecho) {
          escribiendo_ = true;
          while (!parar_ && escritos_ < leidos_ && EstadoDe(escritos_) == Estado::Hecho) {
            const std::uint64_t n = escritos_;
            l.unlock();
            etapas_.escribir(Hueco(n));
            l.lock();
            EstadoDe(n) = Estado::Libre;
            ++escritos_;
          }
          escribiendo_ = false;
          // A free slot to read into; after the last, the end.
          if (finDeEntrada_ && escritos_ == leidos_) {
            cambio_.notify_all();
          } else {
            cambio_.notify_one();
          }
          continue;
        }
        // The reader, one at a time, in a free slot; then the block is
        // this thread's to convert.
        if (!leyendo_ && !finDeEntrada_ && EstadoDe(leidos_) == Estado::Libre) {
          leyendo_ = true;
          const std::uint64_t n = leidos_;
          l.unlock();
          const bool hay = etapas_.leer(Hueco(n));
          l.lock();
          leyendo_ = false;
          if (!hay) {
            finDeEntrada_ = true;
            cambio_.notify_all();
            continue;
          }
          ++leidos_;
          EstadoDe(n) = Estado::Leido;
          // Another thread once a block has come and more may: a small
          // file starts none.
          if (obreros_.size() + 1 < hilos_ && !cerrado_)
            obreros_.emplace_back([this, otro = obreros_.size() + 1] { Trabajar(otro); });
          cambio_.notify_one();  // the next read is another's
          l.unlock();
          etapas_.convertir(hilo, Hueco(n));
          l.lock();
          EstadoDe(n) = Estado::Hecho;
          continue;
        }
        if (finDeEntrada_ && escritos_ == leidos_) return;
        // Another reads, the ring is full, or what is next to write is
        // still being converted: one of those ends with a notification.
        cambio_.wait(l);
      }
    } catch (...) {
      std::lock_guard<Cerrojo> l(m_);
      if (!fallo_) fallo_ = std::current_exception();
      parar_ = true;
      cambio_.notify_all();
    }
  }

  const std::size_t hilos_;
  const Etapas& etapas_;
  std::vector<Bloque> bloques_;
  std::vector<Estado> estados_;

  Cerrojo m_;
  Condicion cambio_;
  std::vector<std::thread> obreros_;  // but the calling thread
  std::uint64_t leidos_ = 0, escritos_ = 0;
  bool leyendo_ = false, escribiendo_ = false;
  bool finDeEntrada_ = false, parar_ = false, cerrado_ = false;
  std::exception_ptr fallo_;
};

}  // namespace

void Repartir(std::size_t hilos, const Etapas& etapas) {
  if (hilos <= 1) {
    Bloque bloque;
    while (etapas.leer(bloque)) {
      etapas.convertir(0, bloque);
      etapas.escribir(bloque);
    }
    return;
  }
  Ronda(hilos, etapas).Recorrer();
}

}  // namespace lote

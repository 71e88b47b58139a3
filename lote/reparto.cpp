#include "lote/reparto.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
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

// The stages after leer, those the input and the output take, and how
// many threads each may run at once.
enum class Modo {
  Varios,   // several, each on a block of its own
  Solo,     // one at a time, on the blocks in any order
  EnOrden,  // one at a time, on the blocks in the order read
};
struct Paso {
  Modo modo;
  std::function<void(std::size_t hilo, Bloque&)> hacer;
};

std::vector<Paso> Pasos(const Etapas& e) {
  std::vector<Paso> pasos;
  const auto sin = [](const std::function<void(Bloque&)>& f) {
    return [&f](std::size_t, Bloque& b) { f(b); };
  };
  if (e.cargar) pasos.push_back({Modo::Varios, sin(e.cargar)});
  if (e.cortar) pasos.push_back({Modo::EnOrden, sin(e.cortar)});
  pasos.push_back({Modo::Varios, e.convertir});
  pasos.push_back({Modo::EnOrden, sin(e.escribir)});
  if (e.volcar) pasos.push_back({Modo::Solo, sin(e.volcar)});
  return pasos;
}

// The blocks in flight, each in a slot of a ring filled in the input's
// order.  Every thread takes whatever a block is ready for: a stage of one
// thread at a time first, as those are short and the others wait for
// them, then the
// stage after the one it has just done, so that a block is converted where
// it was read, its text still in that processor's cache, and most often
// written from there; then any other, the latest stage first, as that
// frees a slot soonest; and reads only when nothing else is ready, so
// that there are never more threads than converters.
class Ronda {
 public:
  Ronda(std::size_t hilos, const Etapas& etapas)
      : hilos_(hilos),
        leer_(etapas.leer),
        pasos_(Pasos(etapas)),
        huecos_(2 * hilos + 2),
        turno_(pasos_.size()),
        enCurso_(pasos_.size()) {}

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
  static constexpr std::size_t Leer = ~std::size_t{0};

  struct Hueco {
    Bloque bloque;
    std::uint64_t numero = 0;
    std::size_t hechos = 0;  // stages done after leer
    bool libre = true, ocupado = false;
  };
  struct Tarea {
    std::uint64_t numero;
    std::size_t paso;  // Leer, or one of pasos_
  };

  Hueco& HuecoDe(std::uint64_t n) { return huecos_[n % huecos_.size()]; }

  bool Puede(const Tarea& t) {
    if (t.paso == Leer)
      return !leyendo_ && !finDeEntrada_ && t.numero == leidos_ && HuecoDe(t.numero).libre;
    const Hueco& h = HuecoDe(t.numero);
    if (t.numero >= leidos_ || h.libre || h.numero != t.numero || h.ocupado || h.hechos != t.paso)
      return false;
    const Modo modo = pasos_[t.paso].modo;
    return modo == Modo::Varios ||
           (!enCurso_[t.paso] && (modo == Modo::Solo || turno_[t.paso] == t.numero));
  }

  // The oldest block that step `p` may take now.
  std::optional<Tarea> Primera(std::size_t p) {
    if (pasos_[p].modo == Modo::EnOrden) {
      if (Puede({turno_[p], p})) return Tarea{turno_[p], p};
      return std::nullopt;
    }
    for (std::uint64_t n = primero_; n < leidos_; ++n) {
      if (Puede({n, p})) return Tarea{n, p};
    }
    return std::nullopt;
  }

  std::optional<Tarea> Buscar(const std::optional<Tarea>& preferida) {
    for (std::size_t p = pasos_.size(); p-- > 0;) {
      if (pasos_[p].modo == Modo::Varios) continue;
      if (const auto t = Primera(p)) return t;
    }
    if (preferida && Puede(*preferida)) return preferida;
    for (std::size_t p = pasos_.size(); p-- > 0;) {
      if (pasos_[p].modo != Modo::Varios) continue;
      if (const auto t = Primera(p)) return t;
    }
    if (Puede({leidos_, Leer})) return Tarea{leidos_, Leer};
    return std::nullopt;
  }

  void Tomar(const Tarea& t) {
    if (t.paso == Leer) {
      leyendo_ = true;
      return;
    }
    HuecoDe(t.numero).ocupado = true;
    if (pasos_[t.paso].modo != Modo::Varios) enCurso_[t.paso] = true;
  }

  // What `t` leaves to do next on its block, if anything.
  std::optional<Tarea> Terminar(const Tarea& t, bool hay) {
    Hueco& h = HuecoDe(t.numero);
    if (t.paso == Leer) {
      leyendo_ = false;
      if (!hay) {
        finDeEntrada_ = true;
        return std::nullopt;
      }
      h.numero = t.numero;
      h.hechos = 0;
      h.libre = false;
      ++leidos_;
      // Another thread once a block has come and more may: a small file
      // starts none.
      if (obreros_.size() + 1 < hilos_ && !cerrado_)
        obreros_.emplace_back([this, otro = obreros_.size() + 1] { Trabajar(otro); });
      return Tarea{t.numero, 0};
    }
    h.ocupado = false;
    if (pasos_[t.paso].modo != Modo::Varios) enCurso_[t.paso] = false;
    if (pasos_[t.paso].modo == Modo::EnOrden) ++turno_[t.paso];
    if (++h.hechos < pasos_.size()) return Tarea{t.numero, h.hechos};
    h.libre = true;
    ++hechos_;
    while (primero_ < leidos_ && HuecoDe(primero_).libre)
      ++primero_;
    return std::nullopt;
  }

  void Trabajar(std::size_t hilo) {
    try {
      std::unique_lock<Cerrojo> l(m_);
      std::optional<Tarea> siguiente;
      while (!parar_) {
        const std::optional<Tarea> t = Buscar(siguiente);
        if (!t) {
          if (finDeEntrada_ && hechos_ == leidos_) {
            cambio_.notify_all();
            return;
          }
          // Another reads, the ring is full, or what is next is still being
          // done: one of those ends with a notification.
          cambio_.wait(l);
          siguiente.reset();
          continue;
        }
        Tomar(*t);
        // Whatever else is ready is another's: it is woken once this
        // thread no longer holds the lock.
        const bool otra = Buscar(std::nullopt).has_value();
        l.unlock();
        if (otra) cambio_.notify_one();
        Bloque& b = HuecoDe(t->numero).bloque;
        bool hay = true;
        if (t->paso == Leer) {
          hay = leer_(b);
        } else {
          pasos_[t->paso].hacer(hilo, b);
        }
        l.lock();
        siguiente = Terminar(*t, hay);
      }
    } catch (...) {
      std::lock_guard<Cerrojo> l(m_);
      if (!fallo_) fallo_ = std::current_exception();
      parar_ = true;
      cambio_.notify_all();
    }
  }

  const std::size_t hilos_;
  const std::function<bool(Bloque&)>& leer_;
  const std::vector<Paso> pasos_;
  std::vector<Hueco> huecos_;

  Cerrojo m_;
  Condicion cambio_;
  std::vector<std::thread> obreros_;  // but the calling thread
  // Blocks read, and done through every stage; the oldest not done.
  std::uint64_t leidos_ = 0, hechos_ = 0, primero_ = 0;
  std::vector<std::uint64_t> turno_;  // of each ordered stage, the next block
  std::vector<bool> enCurso_;         // of each stage one at a time, whether taken
  bool leyendo_ = false, finDeEntrada_ = false, parar_ = false, cerrado_ = false;
  std::exception_ptr fallo_;
};

}  // namespace

void Repartir(std::size_t hilos, const Etapas& etapas) {
  if (hilos <= 1) {
    const std::vector<Paso> pasos = Pasos(etapas);
    Bloque bloque;
    while (etapas.leer(bloque)) {
      for (const Paso& p : pasos)
        p.hacer(0, bloque);
    }
    return;
  }
  Ronda(hilos, etapas).Recorrer();
}

}  // namespace lote

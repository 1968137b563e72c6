# Parsing Qt's headers was most of a clean build. Two precompiled headers serve every target: the
# platform's (Qt and the standard library) for the app, the stand-in, the tools and the benchmarks,
# and the test support's (the same plus GoogleTest) for the test programs. Sharing them keeps a
# build tree at two (some 180 MB each in a Debug build). A target reusing one compiles with the
# same options and needs every definition the maker had, so the two makers carry no private
# definitions (set them on the sources that use them); further definitions of a user are fine.
#
# Off by default: measured on a clean sanitized Debug build of the whole tree (8 jobs, no ccache),
# the headers cost more than they save. Every compiler reads the ~190 MB header in full, and with
# eight at once that reading took 2200 s of system time against 620 s without (user time 3360 s
# against 2630 s); the build took 12.5 minutes with them and 7.3 without. A single compile on an
# otherwise idle machine is about a quarter cheaper with them, so they can pay off where few
# sources are rebuilt at a time.
option(VO_PCH "Precompiled headers" OFF)
if(VO_PCH)
  # A precompiled header that cannot be used is otherwise skipped in silence.
  add_compile_options(-Winvalid-pch)
endif()

set(VO_PCH_HEADERS
  <QByteArray> <QDateTime> <QDir> <QFile> <QHash> <QImage> <QList> <QObject> <QPainter>
  <QPointer> <QString> <QStringList> <QUrl> <QVariant> <QVariantMap> <QWidget>
  <functional> <map> <memory> <optional> <vector>)

# vo_precompile_headers(target [extra headers...])
function(vo_precompile_headers target)
  if(VO_PCH)
    target_precompile_headers(${target} PRIVATE ${VO_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# vo_reuse_precompiled_headers(from targets...)
function(vo_reuse_precompiled_headers from)
  if(VO_PCH)
    foreach(target ${ARGN})
      target_precompile_headers(${target} REUSE_FROM ${from})
    endforeach()
  endif()
endfunction()

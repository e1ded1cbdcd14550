# Every outside library the project uses, found once for all folders.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Protobuf REQUIRED)
find_package(CURL REQUIRED)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)

# The renderer draws with cairo and sets text with pango; the desktop host's window is SDL2.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)

if(QUIB_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(QUIB_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
if(QUIB_TESTS OR QUIB_BENCHMARKS)
  # OpenSSL serves tests and benchmarks only, as an oracle and a speed reference.
  find_package(OpenSSL REQUIRED)
endif()
if(QUIB_TESTS)
  # The window tests click through the X server's test extension under Xvfb.
  find_package(X11 REQUIRED)
  find_program(XVFB_EXECUTABLE Xvfb)
endif()

# The JDK: javac builds the Java stand-ins of the app's Java part, jni.h the bridge.
# Debian's OpenJDK 17 is preferred when no JAVA_HOME is given.
if(NOT DEFINED ENV{JAVA_HOME} AND EXISTS /usr/lib/jvm/java-17-openjdk-amd64)
  set(JAVA_HOME /usr/lib/jvm/java-17-openjdk-amd64)
endif()
find_package(Java 17 REQUIRED COMPONENTS Development)
find_package(JNI REQUIRED)
include(UseJava)

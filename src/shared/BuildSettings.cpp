// Values the build passes in (see the top-level CMakeLists.txt); nothing here is read at run time yet.

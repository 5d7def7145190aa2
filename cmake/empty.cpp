// Lets a library that holds only headers so far still build.

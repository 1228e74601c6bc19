# Windows-side tests are added below.

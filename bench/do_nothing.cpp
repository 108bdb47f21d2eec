// A program that does nothing, linked statically: the floor of what starting a
// process costs, against which the whole programs are measured.
int main() {
    return 0;
}

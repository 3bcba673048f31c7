#pragma once
// The kernel's growable array (instantiated over pointer types). It owns its storage, not
// the objects the elements point to. Slots between the count and the capacity stay zero.
//
// Every bad index or size raises std::invalid_argument and leaves the array as it was;
// the worker threads' catch-all handlers see it like any other failure. A size that
// cannot be represented raises std::length_error, exhausted memory std::bad_alloc.
#include <climits>
#include <stdexcept>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArrayTemplate {
 public:
  CArrayTemplate() = default;
  virtual ~CArrayTemplate() { delete[] m_pData; }

  // One owner per storage block: copying would free it twice.
  CArrayTemplate(const CArrayTemplate&) = delete;
  CArrayTemplate& operator=(const CArrayTemplate&) = delete;

  bool IsEmpty() const { return m_nElementCount == 0; }
  int GetCount() const { return m_nElementCount; }
  int GetCapacity() const { return m_nMaxCount; }
  TYPE* GetData() { return m_pData; }
  const TYPE* GetData() const { return m_pData; }

  // 0 chooses the step from the count each time the storage grows.
  void SetGrowCount(int growCount) {
    if (growCount < 0) throw std::invalid_argument("CArrayTemplate: negative grow count");
    m_nGrowCount = growCount;
  }

  TYPE GetAt(int index) const {
    CheckIndex(index);
    return m_pData[index];
  }
  TYPE& ElementAt(int index) {
    CheckIndex(index);
    return m_pData[index];
  }
  const TYPE& ElementAt(int index) const {
    CheckIndex(index);
    return m_pData[index];
  }
  TYPE& operator[](int index) { return ElementAt(index); }
  const TYPE& operator[](int index) const { return ElementAt(index); }

  // Overwrites a used slot or, with index == count, appends.
  void SetAtGrow(int index, ARG_TYPE value) {
    if (index < 0 || index > m_nElementCount)
      throw std::invalid_argument("CArrayTemplate::SetAtGrow: index out of range");
    if (index < m_nElementCount) {
      m_pData[index] = value;
      return;
    }
    // value may refer to one of our own slots, which growing would free.
    TYPE copy = value;
    GrowFor(m_nElementCount + 1);
    m_pData[m_nElementCount++] = copy;
  }

  // Appends and returns the new element's index.
  int Add(ARG_TYPE value) {
    SetAtGrow(m_nElementCount, value);
    return m_nElementCount - 1;
  }

  // Inserts before index (index == count appends); later elements move up.
  void InsertAt(int index, ARG_TYPE value) {
    if (index < 0 || index > m_nElementCount)
      throw std::invalid_argument("CArrayTemplate::InsertAt: index out of range");
    TYPE copy = value;
    GrowFor(m_nElementCount + 1);
    for (int i = m_nElementCount; i > index; --i) m_pData[i] = m_pData[i - 1];
    m_pData[index] = copy;
    ++m_nElementCount;
  }

  void SetSize(int newCount) {
    if (newCount < 0) throw std::invalid_argument("CArrayTemplate::SetSize: negative size");
    GrowFor(newCount);
    for (int i = newCount; i < m_nElementCount; ++i) m_pData[i] = TYPE();
    m_nElementCount = newCount;
  }

  void RemoveAt(int index, int count = 1) {
    // Written so that no sum can overflow.
    if (index < 0 || count < 0 || index > m_nElementCount || count > m_nElementCount - index)
      throw std::invalid_argument("CArrayTemplate::RemoveAt: range out of bounds");
    if (count == 0) return;
    for (int i = index; i + count < m_nElementCount; ++i) m_pData[i] = m_pData[i + count];
    for (int i = m_nElementCount - count; i < m_nElementCount; ++i) m_pData[i] = TYPE();
    m_nElementCount -= count;
  }

  // Keeps the storage for reuse.
  void RemoveAll() {
    for (int i = 0; i < m_nElementCount; ++i) m_pData[i] = TYPE();
    m_nElementCount = 0;
  }

  int Append(const CArrayTemplate& other) {
    if (&other == this) throw std::invalid_argument("CArrayTemplate::Append: array appended to itself");
    if (other.m_nElementCount == 0) return m_nElementCount;
    if (other.m_nElementCount > INT_MAX - m_nElementCount)
      throw std::length_error("CArrayTemplate::Append: too many elements");
    GrowFor(m_nElementCount + other.m_nElementCount);
    for (int i = 0; i < other.m_nElementCount; ++i) m_pData[m_nElementCount + i] = other.m_pData[i];
    m_nElementCount += other.m_nElementCount;
    return m_nElementCount;
  }

 private:
  void CheckIndex(int index) const {
    if (index < 0 || index >= m_nElementCount)
      throw std::invalid_argument("CArrayTemplate: index out of range");
  }

  // Makes room for needed elements: the set step, or else count / 8 kept within 4..1024,
  // on top of what is needed.
  void GrowFor(int needed) {
    if (needed <= m_nMaxCount) return;
    int step = m_nGrowCount;
    if (step == 0) {
      step = m_nElementCount / 8;
      if (step < 4) step = 4;
      if (step > 1024) step = 1024;
    }
    if (needed > INT_MAX - step) throw std::length_error("CArrayTemplate: too many elements");
    const int capacity = needed + step;
    TYPE* data = new TYPE[capacity]();
    for (int i = 0; i < m_nElementCount; ++i) data[i] = m_pData[i];
    delete[] m_pData;
    m_pData = data;
    m_nMaxCount = capacity;
  }

  TYPE* m_pData = nullptr;
  int m_nMaxCount = 0;
  int m_nGrowCount = 0;
  int m_nElementCount = 0;
};
